// Glass laid over the response display and the VU meter: clear, except for a soft sheen in
// the upper left and a thin bright arc, all well under 35 % alpha.

#include "PanelArt.h"
#include "Shading.h"

namespace artgen
{
using namespace juce;

namespace
{
Rectangle<float> designBounds (const Image& image)
{
    return { (float) image.getWidth() / (float) pixelsPerUnit, (float) image.getHeight() / (float) pixelsPerUnit };
}

// A soft white sheen that fades out from a point.
void drawSheen (Graphics& g, Point<float> centre, float radiusX, float radiusY, float alpha)
{
    Graphics::ScopedSaveState state (g);
    g.addTransform (AffineTransform::scale (1.0f, radiusY / radiusX, centre.x, centre.y));
    ColourGradient sheen (Colours::white.withAlpha (alpha), centre, Colours::white.withAlpha (0.0f),
                          centre.translated (radiusX, 0.0f), true);
    sheen.addColour (0.5, Colours::white.withAlpha (alpha * 0.4f));
    g.setGradientFill (sheen);
    g.fillPath (circle (centre, radiusX));
}

// The reflection of a window in curved glass: a soft-edged oval whose rim crosses the
// glass diagonally, from low on the left edge to far along the top edge; brightest in
// the upper-left corner and fading towards that rim.
void drawReflection (Graphics& g, Rectangle<float> area, float alpha)
{
    const float w = area.getWidth(), h = area.getHeight();
    const auto oval = Rectangle<float> (w * 2.0f, h * 1.86f).withCentre (area.getTopLeft().translated (-0.25f * w, -0.3f * h));
    ColourGradient light (Colours::white.withAlpha (alpha), area.getTopLeft(),
                          Colours::white.withAlpha (alpha * 0.12f), area.getRelativePoint (0.42f, 0.36f), false);
    Path shape;
    shape.addEllipse (oval);
    softFill (g, shape, light, jmin (w, h) * 0.08f);
}

// A thin arc of light that fades in and out along its length.
void drawGlint (Graphics& g, const Path& arc, Point<float> from, Point<float> to, float width, float alpha)
{
    ColourGradient fade (Colours::white.withAlpha (0.0f), from, Colours::white.withAlpha (0.0f), to, false);
    fade.addColour (0.45, Colours::white.withAlpha (alpha));
    g.setGradientFill (fade);
    g.strokePath (arc, PathStrokeType (width, PathStrokeType::curved, PathStrokeType::rounded));
}
} // namespace

void drawScopeGlass (Image& image)
{
    DesignContext d (image);
    auto& g = d.g;
    const auto area = designBounds (image);
    const float corner = 18.0f;

    g.reduceClipRegion (roundedBox (area.reduced (1.0f), corner));
    drawReflection (g, area, 0.14f);

    // Along the upper-left corner, just inside the screen's edge.
    const float inset = 5.0f;
    Path arc;
    arc.startNewSubPath (inset, area.getHeight() * 0.45f);
    arc.lineTo (inset, corner + inset);
    arc.quadraticTo (inset, inset, corner + inset, inset);
    arc.lineTo (area.getWidth() * 0.55f, inset);
    drawGlint (g, arc, { inset, area.getHeight() * 0.45f }, { area.getWidth() * 0.55f, inset }, 1.1f, 0.22f);
}

void drawMeterGlass (Image& image)
{
    DesignContext d (image);
    auto& g = d.g;
    const auto area = designBounds (image);

    g.reduceClipRegion (roundedBox (area.reduced (1.0f), 3.0f));
    drawReflection (g, area, 0.14f);

    Path arc;
    arc.startNewSubPath (3.0f, area.getHeight() * 0.55f);
    arc.quadraticTo (4.0f, 3.5f, area.getWidth() * 0.6f, 3.0f);
    drawGlint (g, arc, { 3.0f, area.getHeight() * 0.55f }, { area.getWidth() * 0.6f, 3.0f }, 0.9f, 0.22f);

    // The needle's pivot sits below the window; its cover catches a glint at the bottom centre.
    drawSheen (g, { area.getCentreX(), area.getHeight() - 4.0f }, 7.0f, 2.2f, 0.26f);
}
} // namespace artgen
