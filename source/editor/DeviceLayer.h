#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// A picture of the part of a widget that never changes, drawn once for the widget's size
// and the device's pixel scale at the device's own resolution and after that only copied:
// where the widget sits on whole device pixels the copy is the drawing, pixel for pixel,
// without its art resampled again on every paint. Only the tiles of the picture that hold
// any colour are copied, so a mostly clear pane of glass costs only its sheen.

namespace ol::ui
{
// The tiles of an image (tile x tile pixels, cut at its right and bottom edges) in which
// any pixel has alpha, merged where they touch.
juce::RectangleList<int> colouredTiles (const juce::Image& image, int tile);

// The smallest whole-unit area that covers each device-pixel rectangle at a pixel scale.
juce::RectangleList<int> unitsCovering (const juce::RectangleList<int>& devicePixels, float pixelScale);

class DeviceLayer
{
public:
    // Draws the layer afresh if the area or the scale differs from the last time; draw
    // paints in the area's units, its origin at the area's top left.
    void prepare (juce::Rectangle<int> area, float pixelScale, const std::function<void (juce::Graphics&)>& draw);

    // Copies the layer to a context at the scale it was prepared for, at its area's place.
    void drawTo (juce::Graphics& g, float opacity = 1.0f) const;

    const juce::Image& image() const noexcept { return layer; }

private:
    juce::Image layer;
    juce::Rectangle<int> area;
    float scale = 0.0f;
    juce::RectangleList<int> covered;  // in units, relative to the area
    bool coversAll = false;
};
} // namespace ol::ui
