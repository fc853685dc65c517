// The red LED, dark and lit, and the orange pilot lamp in its metal bezel.

#include "PanelArt.h"
#include "Shading.h"

namespace artgen
{
using namespace juce;

namespace
{
Point<float> designCentre (const Image& image)
{
    const float half = (float) image.getWidth() / (float) pixelsPerUnit * 0.5f;
    return { half, half };
}

// A glow that fades to nothing at its radius.
void drawGlow (Graphics& g, Point<float> c, float radius, Colour colour, float alpha)
{
    ColourGradient glow (colour.withAlpha (alpha), c, colour.withAlpha (0.0f), c.translated (radius, 0.0f), true);
    glow.addColour (0.35, colour.withAlpha (alpha * 0.45f));
    glow.addColour (0.7, colour.withAlpha (alpha * 0.10f));
    g.setGradientFill (glow);
    g.fillPath (circle (c, radius));
}

// A dark metal ring around a lens, lit from the upper left.
void drawBezel (Graphics& g, Point<float> c, float outer, float inner)
{
    dropShadow (g, circle (c, outer), { 0.4f, 0.7f }, 1.0f, 0.7f);
    const auto area = Rectangle<float> (outer * 2.0f, outer * 2.0f).withCentre (c);
    g.setGradientFill (lightGradient (area, Colour (0xffb9b8b2), Colour (0xff2b2a27)));
    g.fillPath (circle (c, outer));
    g.setGradientFill (lightGradient (area, Colour (0xff262522), Colour (0xff8a8984)));
    g.fillPath (circle (c, (outer + inner) * 0.5f));
    g.setColour (Colour (0xff0b0a09));
    g.fillPath (circle (c, inner));
}

// A domed lens: `core` at its lit spot, `edge` at its rim, a small highlight on the upper left.
void drawDome (Graphics& g, Point<float> c, float radius, Colour core, Colour mid, Colour edge, float highlight)
{
    ColourGradient dome (core, c.translated (-0.15f * radius, -0.2f * radius), edge, c.translated (radius, 0.0f), true);
    dome.addColour (0.55, mid);
    g.setGradientFill (dome);
    g.fillPath (circle (c, radius));

    ColourGradient spot (Colours::white.withAlpha (highlight), c.translated (-0.38f * radius, -0.42f * radius),
                         Colours::white.withAlpha (0.0f), c.translated (-0.38f * radius + 0.42f * radius, -0.42f * radius), true);
    g.setGradientFill (spot);
    g.fillPath (circle (c.translated (-0.38f * radius, -0.42f * radius), 0.42f * radius));
}
} // namespace

void drawLed (Image& image, bool lit)
{
    DesignContext d (image);
    const auto c = designCentre (image);
    const float lens = 4.4f;

    if (lit)
        drawGlow (d.g, c, c.x - 2.5f, Colour (0xffff3a24), 0.85f);

    drawBezel (d.g, c, 6.0f, lens + 0.3f);

    if (lit)
        drawDome (d.g, c, lens, Colour (0xffffe0c8), Colour (0xffff4a2c), Colour (0xffb8180c), 0.75f);
    else
        drawDome (d.g, c, lens, Colour (0xff6a1a10), Colour (0xff44100a), Colour (0xff1e0604), 0.22f);
}

void drawPilotLamp (Image& image)
{
    DesignContext d (image);
    const auto c = designCentre (image);
    const float lens = 6.8f;

    drawGlow (d.g, c, c.x - 1.5f, Colour (0xffff8a30), 0.5f);

    // A knurled chrome bezel: fine radial lines around a polished ring.
    drawBezel (d.g, c, 10.5f, lens + 0.4f);

    for (int i = 0; i < 72; ++i)
    {
        const float a = 5.0f * (float) i;
        d.g.setColour (Colours::black.withAlpha (0.28f));
        d.g.drawLine ({ polar (c, 9.2f, a), polar (c, 10.4f, a) }, 0.3f);
    }

    drawDome (d.g, c, lens, Colour (0xfffff2c8), Colour (0xffff9a3c), Colour (0xffc4480e), 0.7f);
}
} // namespace artgen
