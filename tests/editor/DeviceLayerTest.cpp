/*
 * Checks the pieces of a device-pixel layer. colouredTiles finds the fixed-size tiles of an image
 * that hold any non-zero alpha and joins touching ones into a rectangle list. unitsCovering turns
 * device-pixel rectangles into the logical units that cover them at a scale. A prepared layer
 * drawn with drawTo must look like its art drawn directly, which the tests check pixel by pixel
 * with the helpers below and editortest's channel difference.
 */
#include "EditorTestSupport.h"
#include "editor/DeviceLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using ol::ui::DeviceLayer;

namespace
{
juce::Image clearImage (int w, int h)
{
    // A cleared ARGB image: every pixel has alpha 0, so no tile is coloured.
    return juce::Image (juce::Image::ARGB, w, h, true);
}

// b is read at a's size, so it must be at least as large; the tests compare pictures of the same
// size.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST (DeviceLayer, ColouredTilesAreTheTilesWithAnyAlpha)
{
    EXPECT_TRUE (ol::ui::colouredTiles (clearImage (40, 20), 16).isEmpty());

    // With 16-pixel tiles, pixel (17, 3) is in column 1, row 0. Pixel (39, 19) is in column 2, row
    // 1, which the 40 by 20 image cuts to 8 by 4.
    const struct { juce::Point<int> pixel; juce::Rectangle<int> tile; } cases[] = {
        { { 17, 3 }, { 16, 0, 16, 16 } },
        { { 0, 0 }, { 0, 0, 16, 16 } },
        { { 39, 19 }, { 32, 16, 8, 4 } },  // the last tile is cut at the edges
    };
    for (const auto& c : cases)
    {
        auto image = clearImage (40, 20);
        // Alpha 1, the smallest above zero, is enough to colour a tile.
        image.setPixelAt (c.pixel.x, c.pixel.y, juce::Colours::white.withAlpha ((juce::uint8) 1));
        const auto tiles = ol::ui::colouredTiles (image, 16);
        ASSERT_EQ (tiles.getNumRectangles(), 1) << c.pixel.toString();
        EXPECT_EQ (tiles.getRectangle (0), c.tile) << c.pixel.toString();
    }

    // Tiles that touch are one rectangle.
    auto image = clearImage (40, 20);
    // x 1 and x 20 fall in tiles 0 and 1 of row 0, which merge into 0, 0, 32, 16.
    image.setPixelAt (1, 1, juce::Colours::white);
    image.setPixelAt (20, 1, juce::Colours::white);
    const auto tiles = ol::ui::colouredTiles (image, 16);
    ASSERT_EQ (tiles.getNumRectangles(), 1);
    EXPECT_EQ (tiles.getRectangle (0), juce::Rectangle<int> (0, 0, 32, 16));
}

TEST (DeviceLayer, UnitsCoverTheDevicePixelsOutwards)
{
    const juce::RectangleList<int> pixels (juce::Rectangle<int> (16, 0, 16, 16));
    // Device pixels are divided by the scale and rounded outwards. At 0.75, 16 / 0.75 = 21.33
    // gives 21 on the left and 22 at the bottom, and 32 / 0.75 = 42.67 gives 43 on the right.
    // Scale 0 covers nothing.
    EXPECT_EQ (ol::ui::unitsCovering (pixels, 1.0f).getBounds(), juce::Rectangle<int> (16, 0, 16, 16));
    EXPECT_EQ (ol::ui::unitsCovering (pixels, 2.0f).getBounds(), juce::Rectangle<int> (8, 0, 8, 8));
    EXPECT_EQ (ol::ui::unitsCovering (pixels, 0.75f).getBounds(), juce::Rectangle<int>::leftTopRightBottom (21, 0, 43, 22));
    EXPECT_TRUE (ol::ui::unitsCovering (pixels, 0.0f).isEmpty());
}

// Copied where it sits on whole device pixels, the layer of an image drawn at half size
// (as the lamps draw their LEDs, off the pixel grid) looks as the image drawn there
// directly: exactly when opaque, within a level of rounding at another opacity; leaving
// out the clear tiles changes nothing.
TEST (DeviceLayer, ACopyLooksAsTheImageDrawnDirectly)
{
    // An LED-like image: a soft round glow, odd-sized so that its half size is off the grid.
    juce::Image art (juce::Image::ARGB, 51, 51, true);
    {
        juce::Graphics g (art);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffff4020), 25.5f, 25.5f,
                                                 juce::Colour (0x00ff4020), 25.5f, 2.0f, true));
        g.fillEllipse (0.0f, 0.0f, 51.0f, 51.0f);
    }
    const auto drawArt = [&] (juce::Graphics& g)
    {
        // 25.5 units wide and centred on (20, 14), so its edges fall at quarter units.
        g.drawImage (art, juce::Rectangle<float> (20.0f - 12.75f, 14.0f - 12.75f, 25.5f, 25.5f));
    };

    for (const float scale : { 1.0f, 2.0f })
    {
        for (const float opacity : { 1.0f, 0.4f })
        {
            SCOPED_TRACE (juce::String (scale) + " at " + juce::String (opacity));
            const juce::Rectangle<int> area (8, 6, 80, 48);
            // The picture is 100 by 64 units at the scale under test, and area lies inside it.
            const int w = juce::roundToInt (100.0f * scale), h = juce::roundToInt (64.0f * scale);
            const auto picture = [&] (const std::function<void (juce::Graphics&)>& draw)
            {
                // An opaque background, so each comparison sees the final colour after blending.
                juce::Image image (juce::Image::RGB, w, h, false);
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff203040));
                g.addTransform (juce::AffineTransform::scale (scale));
                draw (g);
                return image;
            };

            DeviceLayer layer;
            layer.prepare (area, scale, drawArt);
            const auto copied = picture ([&] (juce::Graphics& g) { layer.drawTo (g, opacity); });
            // The whole layer image drawn at once, with no tiles skipped; copied must match it
            // exactly.
            const auto whole = picture ([&] (juce::Graphics& g)
            {
                g.setOpacity (opacity);
                g.drawImageTransformed (layer.image(), juce::AffineTransform::scale (1.0f / scale).translated (area.getPosition().toFloat()));
            });
            // The reference: the art drawn at the area's position with the same opacity and no
            // layer between.
            const auto direct = picture ([&] (juce::Graphics& g)
            {
                g.setOpacity (opacity);
                g.addTransform (juce::AffineTransform::translation (area.getPosition().toFloat()));
                drawArt (g);
            });

            EXPECT_EQ (differingPixels (copied, whole), 0) << "the clear tiles changed something";
            int largest = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const auto a = copied.getPixelAt (x, y), b = direct.getPixelAt (x, y);
                    largest = std::max (largest, editortest::largestChannelDifference (a, b));
                }
            // Opaque copies must match exactly; at 0.4 opacity, one level of rounding per channel
            // is allowed.
            EXPECT_LE (largest, opacity < 1.0f ? 1 : 0);

            const auto tiles = ol::ui::colouredTiles (layer.image(), 16);
            // The glow covers a small part of the 80 by 48 area, so its coloured tiles bound less
            // than half the layer.
            EXPECT_LT (tiles.getBounds().getWidth() * tiles.getBounds().getHeight(), layer.image().getWidth() * layer.image().getHeight() / 2)
                << "most of the clear layer is left out";
        }
    }
}
