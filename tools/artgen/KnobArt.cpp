// Film strips of the knobs and bar selectors: 61 square frames stacked top to bottom,
// frame k pointing at -150 + 5k degrees clockwise from up. The body and its lighting are
// drawn once and laid into every frame; only the pointer turns.

#include "PanelArt.h"
#include "Shading.h"

#include <cmath>

namespace artgen
{
using namespace juce;

namespace
{
float frameAngle (int frame) noexcept { return -150.0f + 5.0f * (float) frame; }

// Draws each frame of a strip in design units, the frame's own origin at its top-left.
template <typename DrawFrame>
void drawFrames (Image& strip, DrawFrame&& drawFrame)
{
    const int side = strip.getWidth();

    for (int k = 0; k < filmFrames; ++k)
    {
        DesignContext frame (strip, { 0, k * side });
        frame.g.reduceClipRegion (0, 0, side / pixelsPerUnit, side / pixelsPerUnit);
        drawFrame (frame.g, k);
    }
}

// Brushed metal: fine concentric rings of varying grey over a radial falloff, lit from the
// upper left, with the two soft highlights of a turned surface at 10 and 4 o'clock.
Colour brushedMetal (float x, float y, Point<float> centre, float radius, const ValueNoise& rings)
{
    const float dx = x - centre.x, dy = y - centre.y;
    const float rho = std::sqrt (dx * dx + dy * dy) / radius;
    const float theta = std::atan2 (dx, -dy); // clockwise from up

    auto lobe = [theta] (float at)
    {
        const float d = std::remainder (theta - at, MathConstants<float>::twoPi);
        return std::exp (-(d * d) / 0.16f);
    };

    float v = 0.70f - 0.16f * rho;
    v += 0.07f * (-dx - dy) / (radius * 1.41f);
    v += 0.03f * (rings.at (rho * radius * 0.9f, 0.5f) - 0.5f) + 0.018f * (rings.at (rho * radius * 0.21f, 7.5f) - 0.5f);
    v += 0.12f * (lobe (degreesToRadians (-60.0f)) + lobe (degreesToRadians (120.0f)));
    v = jlimit (0.0f, 0.88f, v);
    return Colour::fromFloatRGBA (v * 0.98f, v * 0.99f, v, 1.0f);
}

// The still part of a knob: shadow, ribbed black skirt and brushed cap.
Image knobBody (int side, float radius)
{
    auto body = makeImage (side, side);
    DesignContext d (body);
    auto& g = d.g;
    const float half = (float) side / (float) pixelsPerUnit * 0.5f;
    const Point<float> c (half, half);
    const float scale = radius / 20.0f;

    dropShadow (g, circle (c, radius), { 0.7f * scale, 1.2f * scale }, 1.6f * scale, 0.75f);

    // Skirt: near-black body lighter towards the upper left.
    const auto skirt = circle (c, radius);
    g.setGradientFill (ColourGradient (Colour (0xff3a3936), c.translated (-0.5f * radius, -0.6f * radius),
                                       Colour (0xff070707), c.translated (0.6f * radius, 0.7f * radius), true));
    g.fillPath (skirt);

    // Ribs: a thin light line beside a dark one, brightest where they face the light.
    const int ribs = radius > 40.0f ? 60 : radius > 25.0f ? 40 : 32;
    const float ribWidth = jmax (0.35f, 0.025f * radius);

    for (int i = 0; i < ribs; ++i)
    {
        const float a = 360.0f * (float) i / (float) ribs;
        const float facing = 0.5f + 0.5f * std::cos (degreesToRadians (a + 45.0f));
        const auto inner = polar (c, radius * 0.80f, a), outer = polar (c, radius * 0.985f, a);
        const auto innerDark = polar (c, radius * 0.80f, a + 180.0f / (float) ribs);
        const auto outerDark = polar (c, radius * 0.985f, a + 180.0f / (float) ribs);

        g.setColour (Colours::white.withAlpha (0.05f + 0.16f * facing));
        g.drawLine ({ inner, outer }, ribWidth);
        g.setColour (Colours::black.withAlpha (0.55f));
        g.drawLine ({ innerDark, outerDark }, ribWidth);
    }

    // The ribs fade towards the cap.
    ColourGradient fade (Colour (0xff1a1917), c, Colour (0x001a1917), c.translated (radius * 0.93f, 0.0f), true);
    fade.addColour (0.78, Colour (0xff1a1917));
    g.setGradientFill (fade);
    g.fillPath (skirt);

    // Rim: a bright edge on the lit side.
    Path rimArc;
    rimArc.addCentredArc (c.x, c.y, radius - 0.4f, radius - 0.4f, 0.0f, degreesToRadians (-115.0f), degreesToRadians (25.0f), true);
    g.setColour (Colours::white.withAlpha (0.28f));
    g.strokePath (rimArc, PathStrokeType (jmax (0.5f, 0.03f * radius), PathStrokeType::curved, PathStrokeType::rounded));

    // Cap: a dark seat ring, the brushed face, a light rim on its upper left.
    const float capRadius = radius * 0.66f;
    dropShadow (g, circle (c, capRadius), { 0.3f * scale, 0.6f * scale }, 0.9f * scale, 0.8f);

    const ValueNoise rings (0x5eed0001u);
    auto cap = makeImage (side, side);
    shadeArea (cap, cap.getBounds(), [&] (float x, float y) { return brushedMetal (x, y, c, capRadius, rings); });
    {
        Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (circle (c, capRadius));
        drawPixels (g, cap);
    }

    strokeLitRim (g, circle (c, capRadius), Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (c),
                  0.55f, 0.35f, jmax (0.5f, 0.025f * radius));
    return body;
}

void drawPointerLine (Graphics& g, Point<float> c, float from, float to, float degrees, float width)
{
    const Line<float> line (polar (c, from, degrees), polar (c, to, degrees));
    Path centreLine, p;
    centreLine.startNewSubPath (line.getStart());
    centreLine.lineTo (line.getEnd());
    PathStrokeType (width, PathStrokeType::curved, PathStrokeType::rounded).createStrokedPath (p, centreLine);

    dropShadow (g, p, { 0.25f, 0.45f }, 0.5f, 0.55f);
    g.setColour (Colour (0xfff7f4ec));
    g.fillPath (p);
}

// The selector's bar pointing straight up from the origin: a round hub under a bar with a
// pointed tip; the tail is rounded.
Path selectorBar (float radius)
{
    const float halfWidth = radius * 0.29f;
    Path bar;
    bar.startNewSubPath (0.0f, -radius * 0.99f);
    bar.quadraticTo (halfWidth * 0.35f, -radius * 0.94f, halfWidth, -radius * 0.50f);
    bar.lineTo (halfWidth, radius * 0.50f);
    bar.quadraticTo (halfWidth, radius * 0.72f, 0.0f, radius * 0.72f);
    bar.quadraticTo (-halfWidth, radius * 0.72f, -halfWidth, radius * 0.50f);
    bar.lineTo (-halfWidth, -radius * 0.50f);
    bar.quadraticTo (-halfWidth * 0.35f, -radius * 0.94f, 0.0f, -radius * 0.99f);
    bar.closeSubPath();
    bar.addEllipse (-radius * 0.40f, -radius * 0.40f, radius * 0.80f, radius * 0.80f);
    bar.setUsingNonZeroWinding (true);
    return bar;
}
} // namespace

void drawKnobStrip (Image& strip, int kind)
{
    const int side = strip.getWidth();
    const float radius = knobRadius (kind);
    const float half = (float) side / (float) pixelsPerUnit * 0.5f;
    const Point<float> c (half, half);
    const auto body = knobBody (side, radius);
    const float width = jmax (1.3f, 0.075f * radius);

    drawFrames (strip, [&] (Graphics& g, int k)
    {
        drawPixels (g, body);
        drawPointerLine (g, c, radius * 0.22f, radius * 0.93f, frameAngle (k), width);
    });
}

void drawSelectorStrip (Image& strip, int kind)
{
    const int side = strip.getWidth();
    const float radius = knobRadius (kind);
    const float half = (float) side / (float) pixelsPerUnit * 0.5f;
    const Point<float> c (half, half);
    const float scale = radius / 20.0f;
    const auto box = Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c);

    drawFrames (strip, [&] (Graphics& g, int k)
    {
        const auto turn = AffineTransform::rotation (degreesToRadians (frameAngle (k))).translated (c);
        auto bar = selectorBar (radius);
        bar.applyTransform (turn);

        dropShadow (g, bar, { 0.8f * scale, 1.4f * scale }, 1.8f * scale, 0.8f);

        // Black plastic lit from the upper left, with a narrow specular band that stays put.
        auto plastic = lightGradient (box, Colour (0xff55524d), Colour (0xff060606));
        plastic.addColour (0.30, Colour (0xff312f2c));
        plastic.addColour (0.37, Colour (0xff5e5b55));
        plastic.addColour (0.44, Colour (0xff22211f));
        g.setGradientFill (plastic);
        g.fillPath (bar);

        strokeLitRim (g, bar, box, 0.6f, 0.5f, jmax (0.4f, 0.03f * radius));

        // The hub's top is a shallow dish: darker in its upper left.
        g.setGradientFill (lightGradient (box.reduced (radius * 0.62f), Colours::black.withAlpha (0.35f),
                                          Colours::white.withAlpha (0.06f)));
        g.fillPath (circle (c, radius * 0.30f));

        drawPointerLine (g, c, radius * 0.05f, radius * 0.86f, frameAngle (k), jmax (1.2f, 0.085f * radius));
    });
}
} // namespace artgen
