// The bat-handle toggle in its three lever positions, and the fader cap.

#include "PanelArt.h"
#include "Shading.h"

#include <cmath>

namespace artgen
{
using namespace juce;

namespace
{
Point<float> designCentre (const Image& image)
{
    return { (float) image.getWidth() / (float) pixelsPerUnit * 0.5f,
             (float) image.getHeight() / (float) pixelsPerUnit * 0.5f };
}

Path hexagon (Point<float> c, float radius)
{
    Path p;

    for (int i = 0; i < 6; ++i)
    {
        const auto corner = polar (c, radius, 30.0f + 60.0f * (float) i);

        if (i == 0)
            p.startNewSubPath (corner);
        else
            p.lineTo (corner);
    }

    p.closeSubPath();
    return p;
}

// How much a surface whose outward normal points at `degrees` (clockwise from up) faces
// the light from the upper left: 1 facing it, 0 facing away.
float facing (float degrees) noexcept
{
    return 0.5f + 0.5f * std::cos (degreesToRadians (degrees + 45.0f));
}

// A polished ball lit from the upper left.
void drawChromeBall (Graphics& g, Point<float> c, float radius)
{
    ColourGradient ball (Colour (0xffffffff), c.translated (-0.35f * radius, -0.4f * radius),
                         Colour (0xff2e2e2e), c.translated (0.55f * radius, 0.65f * radius), true);
    ball.addColour (0.25, Colour (0xffdcdcda));
    ball.addColour (0.7, Colour (0xff777774));
    g.setGradientFill (ball);
    g.fillPath (circle (c, radius));
    g.setColour (Colours::black.withAlpha (0.45f));
    g.strokePath (circle (c, radius - 0.15f), PathStrokeType (0.35f));
}

void drawNut (Graphics& g, Point<float> c)
{
    const float r = toggleNutRadius;
    dropShadow (g, hexagon (c, r), { 0.8f, 1.3f }, 1.8f, 0.75f);

    // Six bevelled facets around a flat top, each lit by the way it faces.
    const float inner = r * 0.78f;

    for (int i = 0; i < 6; ++i)
    {
        const float a0 = 30.0f + 60.0f * (float) i, a1 = a0 + 60.0f;
        Path facet;
        facet.startNewSubPath (polar (c, r, a0));
        facet.lineTo (polar (c, r, a1));
        facet.lineTo (polar (c, inner, a1));
        facet.lineTo (polar (c, inner, a0));
        facet.closeSubPath();

        const float light = facing (a0 + 30.0f);
        g.setColour (Colour::fromFloatRGBA (0.30f + 0.52f * light, 0.30f + 0.51f * light, 0.29f + 0.49f * light, 1.0f));
        g.fillPath (facet);
    }

    g.setGradientFill (lightGradient (Rectangle<float> (inner * 2.0f, inner * 2.0f).withCentre (c),
                                      Colour (0xffa9a79f), Colour (0xff5d5b55)));
    g.fillPath (hexagon (c, inner));

    // Threaded bushing with the hole the lever comes out of.
    const float bushing = 6.2f;
    dropShadow (g, circle (c, bushing), { 0.4f, 0.7f }, 0.9f, 0.7f);
    ColourGradient chrome (Colour (0xffe8e8e4), c.translated (-3.0f, -3.5f), Colour (0xff3d3d3a), c.translated (4.0f, 4.5f), true);
    chrome.addColour (0.5, Colour (0xff9c9b96));
    g.setGradientFill (chrome);
    g.fillPath (circle (c, bushing));

    for (float ring : { 5.0f, 3.9f })
    {
        g.setColour (Colours::black.withAlpha (0.35f));
        g.strokePath (circle (c, ring), PathStrokeType (0.35f));
        g.setColour (Colours::white.withAlpha (0.18f));
        g.strokePath (circle (c.translated (-0.2f, -0.25f), ring), PathStrokeType (0.25f));
    }

    g.setColour (Colour (0xff0c0c0b));
    g.fillPath (circle (c, 2.7f));
}

// The bat handle from the hole, `direction` -1 up or +1 down: a polished cylinder that
// widens towards its rounded end.
void drawLever (Graphics& g, Point<float> c, float direction)
{
    const float length = 19.0f, baseHalf = 1.4f, endHalf = 3.0f;
    const float shoulder = c.y + direction * (length - endHalf);
    const float tip = c.y + direction * length;

    Path bat;
    bat.startNewSubPath (c.x - baseHalf, c.y);
    bat.lineTo (c.x + baseHalf, c.y);
    bat.lineTo (c.x + endHalf, shoulder);
    bat.cubicTo (c.x + endHalf, shoulder + direction * endHalf * 0.75f,
                 c.x + endHalf * 0.55f, tip, c.x, tip);
    bat.cubicTo (c.x - endHalf * 0.55f, tip, c.x - endHalf, shoulder + direction * endHalf * 0.75f,
                 c.x - endHalf, shoulder);
    bat.closeSubPath();
    dropShadow (g, bat, { 2.2f, 2.6f }, 1.8f, 0.6f);

    // Light down its left side, dark at both edges.
    ColourGradient cylinder (Colour (0xff3a3a38), { c.x - endHalf, c.y }, Colour (0xff2a2a28), { c.x + endHalf, c.y }, false);
    cylinder.addColour (0.28, Colour (0xfff2f2ee));
    cylinder.addColour (0.55, Colour (0xffa2a19c));
    cylinder.addColour (0.85, Colour (0xff55544f));
    g.setGradientFill (cylinder);
    g.fillPath (bat);

    // The rounded end catches the light on its upper left.
    const Point<float> end (c.x - endHalf * 0.3f, shoulder + direction * endHalf * 0.2f - 0.6f);
    ColourGradient glint (Colours::white.withAlpha (0.8f), end, Colours::white.withAlpha (0.0f), end.translated (endHalf * 0.9f, 0.0f), true);
    g.setGradientFill (glint);
    g.fillPath (circle (end, endHalf * 0.9f));
}
} // namespace

void drawToggle (Image& image, int leverPosition)
{
    DesignContext d (image);
    const auto c = designCentre (image);
    drawNut (d.g, c);

    if (leverPosition == 1)
    {
        // Pointing at the viewer: only the handle's end shows, over the bushing.
        dropShadow (d.g, circle (c, 3.4f), { 2.0f, 2.6f }, 1.8f, 0.65f);
        drawChromeBall (d.g, c, 3.4f);
    }
    else
    {
        drawLever (d.g, c, leverPosition == 0 ? -1.0f : 1.0f);
    }
}

void drawFaderCap (Image& image)
{
    DesignContext d (image);
    auto& g = d.g;
    const auto c = designCentre (image);
    const auto body = Rectangle<float> (22.0f, 32.0f).withCentre (c);
    const auto shape = roundedBox (body, 2.2f);

    dropShadow (g, shape, { 1.0f, 1.8f }, 2.2f, 0.8f);

    // Black plastic: the upper half slopes towards the light, the lower half away from it.
    ColourGradient profile (Colour (0xff34332f), body.getTopLeft(), Colour (0xff060606), body.getBottomLeft(), false);
    profile.addColour (0.06, Colour (0xff26251f));
    profile.addColour (0.46, Colour (0xff121211));
    profile.addColour (0.54, Colour (0xff1e1d1b));
    profile.addColour (0.94, Colour (0xff0a0a0a));
    g.setGradientFill (profile);
    g.fillPath (shape);

    {
        Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (shape);
        g.setGradientFill (ColourGradient (Colours::white.withAlpha (0.10f), body.getTopLeft(),
                                           Colours::black.withAlpha (0.30f), body.getTopRight(), false));
        g.fillRect (body);

        // Grip ridges above and below the index line.
        for (float offset : { 4.5f, 7.5f, 10.5f, 13.5f })
            for (float side : { -1.0f, 1.0f })
            {
                const float y = c.y + side * offset;
                g.setColour (Colours::white.withAlpha (side < 0.0f ? 0.13f : 0.07f));
                g.fillRect (Rectangle<float> (body.getX(), y - 0.5f, body.getWidth(), 0.45f));
                g.setColour (Colours::black.withAlpha (0.6f));
                g.fillRect (Rectangle<float> (body.getX(), y, body.getWidth(), 0.45f));
            }

    }

    strokeLitRim (g, shape, body, 0.35f, 0.6f, 0.5f);

    // The index line across the middle.
    g.setColour (Colour (0xfff1eadb));
    g.fillRect (Rectangle<float> (body.getX() + 0.6f, c.y - 0.55f, body.getWidth() - 1.2f, 1.1f));
}
} // namespace artgen
