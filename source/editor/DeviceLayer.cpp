#include "editor/DeviceLayer.h"

#include <algorithm>
#include <cmath>

namespace ol::ui
{
namespace
{
constexpr int tileSize = 16;

bool anyAlpha (const juce::Image::BitmapData& pixels, juce::Rectangle<int> tile)
{
    for (int y = tile.getY(); y < tile.getBottom(); ++y)
        for (int x = tile.getX(); x < tile.getRight(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() != 0)
                return true;
    return false;
}
} // namespace

juce::RectangleList<int> colouredTiles (const juce::Image& image, int tile)
{
    juce::RectangleList<int> tiles;
    if (! image.isValid() || tile <= 0)
        return tiles;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); y += tile)
        for (int x = 0; x < image.getWidth(); x += tile)
        {
            const auto t = juce::Rectangle<int> (x, y, tile, tile).getIntersection (image.getBounds());
            if (anyAlpha (pixels, t))
                tiles.addWithoutMerging (t);
        }
    tiles.consolidate();
    return tiles;
}

juce::RectangleList<int> unitsCovering (const juce::RectangleList<int>& devicePixels, float pixelScale)
{
    juce::RectangleList<int> units;
    if (! (pixelScale > 0.0f))
        return units;

    for (const auto& r : devicePixels)
    {
        const int left = (int) std::floor ((float) r.getX() / pixelScale), top = (int) std::floor ((float) r.getY() / pixelScale);
        const int right = (int) std::ceil ((float) r.getRight() / pixelScale), bottom = (int) std::ceil ((float) r.getBottom() / pixelScale);
        units.add (juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom));
    }
    return units;
}

void DeviceLayer::prepare (juce::Rectangle<int> newArea, float pixelScale, const std::function<void (juce::Graphics&)>& draw)
{
    if (layer.isValid() && newArea == area && pixelScale == scale)
        return;

    area = newArea;
    scale = pixelScale;
    layer = juce::Image (juce::Image::ARGB, std::max (1, (int) std::ceil ((float) area.getWidth() * scale)),
                         std::max (1, (int) std::ceil ((float) area.getHeight() * scale)), true);
    {
        juce::Graphics g (layer);
        g.addTransform (juce::AffineTransform::scale (scale));
        draw (g);
    }

    const auto tiles = colouredTiles (layer, tileSize);
    coversAll = tiles.containsRectangle (layer.getBounds());
    covered = unitsCovering (tiles, scale);
}

void DeviceLayer::drawTo (juce::Graphics& g, float opacity) const
{
    if (! layer.isValid() || covered.isEmpty() || ! (opacity > 0.0f))
        return;

    // Outside the coloured tiles the layer is clear, and blending clear pixels changes
    // nothing, so copying only the tiles is copying the layer. Only where the whole layer
    // is drawn, though: a repaint of parts of it has a clip of its own, and every further
    // rectangle in a clip costs the copy another pass over it.
    const juce::Graphics::ScopedSaveState state (g);
    const bool whole = g.getClipBounds().contains (area);
    g.addTransform (juce::AffineTransform::translation ((float) area.getX(), (float) area.getY()));
    if (! coversAll && whole)
        g.reduceClipRegion (covered);
    g.setOpacity (opacity);
    g.drawImageTransformed (layer, juce::AffineTransform::scale (1.0f / scale));
}
} // namespace ol::ui
