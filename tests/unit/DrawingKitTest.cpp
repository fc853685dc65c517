/*
 * Tests drawHalfSize and drawTextKerned by drawing onto a Canvas and then reading its pixels. A
 * Canvas is a transparent ARGB image whose Graphics is scaled to four pixels per design unit. Each
 * test checks the pixel box of everything drawn, single pixel alphas, and whether the Graphics
 * keeps the caller's opacity and font after the call.
 */
#include "editor/Assets.h"

#include <gtest/gtest.h>

namespace
{
// A canvas of design units at four pixels a unit, cleared to transparent.
struct Canvas
{
    static constexpr float scale = 4.0f;

    // The defaults give an 800 by 400 pixel image, and the true argument clears every pixel to
    // alpha 0.
    explicit Canvas (int widthUnits = 200, int heightUnits = 100)
        : image (juce::Image::ARGB, (int) ((float) widthUnits * scale), (int) ((float) heightUnits * scale), true),
          g (image)
    {
        g.addTransform (juce::AffineTransform::scale (scale));
    }

    juce::Colour at (int px, int py) const { return image.getPixelAt (px, py); }

    // The pixel box holding everything that was drawn.
    juce::Rectangle<int> inked() const
    {
        // Scans every pixel; an empty result means nothing with any alpha was drawn.
        juce::Rectangle<int> box;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                    box = box.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });

        return box;
    }

    juce::Image image;
    juce::Graphics g;
};

// A 51 by 51 pixel opaque white image. Drawn at half size it covers 25.5 units, so centred at
// (100, 50) it spans 87.25 to 112.75 horizontally, which is 349 to 451 pixels.
juce::Image opaqueLed()
{
    juce::Image led (juce::Image::ARGB, 51, 51, true);
    led.clear (led.getBounds(), juce::Colours::white);
    return led;
}

TEST (DrawHalfSize, ALedAtAPointCoversHalfItsPixelSizeCentredThere)
{
    Canvas canvas;
    ol::ui::drawHalfSize (canvas.g, opaqueLed(), { 100.0f, 50.0f }, 1.0f);

    // (87.25, 37.25, 25.5, 25.5) in design units, at four pixels a unit.
    EXPECT_EQ (canvas.inked(), juce::Rectangle<int> (349, 149, 102, 102));
    // Pixel (400, 200) is the centre point (100, 50) times four.
    EXPECT_EQ (canvas.at (400, 200).getAlpha(), 255);
}

TEST (DrawHalfSize, DrawsAtTheOpacityAndThenRestoresFullOpacity)
{
    Canvas canvas;
    canvas.g.setColour (juce::Colours::red);
    ol::ui::drawHalfSize (canvas.g, opaqueLed(), { 100.0f, 50.0f }, 0.4f);
    // An opacity of 0.4 on opaque white gives 0.4 × 255 = 102.
    EXPECT_NEAR (canvas.at (400, 200).getAlpha(), 102, 1);

    canvas.g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f));
    // An exact, fully opaque red shows that the opacity was put back to 1.
    EXPECT_EQ (canvas.at (20, 20), juce::Colours::red);
}

TEST (DrawHalfSize, NothingToDrawLeavesCanvasAndOpacityAlone)
{
    // Three cases: zero opacity, negative opacity and an invalid image.
    for (auto [image, opacity] : { std::pair { opaqueLed(), 0.0f }, { opaqueLed(), -1.0f }, { juce::Image(), 1.0f } })
    {
        Canvas canvas;
        canvas.g.setColour (juce::Colours::red);
        canvas.g.setOpacity (0.5f);
        ol::ui::drawHalfSize (canvas.g, image, { 100.0f, 50.0f }, opacity);
        EXPECT_TRUE (canvas.inked().isEmpty());

        canvas.g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f));
        // The 0.5 opacity set before the call must survive: 0.5 × 255 rounds to about 128.
        EXPECT_NEAR (canvas.at (20, 20).getAlpha(), 128, 1);
    }
}

TEST (DrawTextKerned, SpacesTheLettersAndGivesTheCallerItsFontBack)
{
    auto inkWidth = [] (float kerning)
    {
        Canvas canvas;
        const auto font = ol::ui::boldFont (12.0f);
        canvas.g.setFont (font);
        canvas.g.setColour (juce::Colours::white);
        ol::ui::drawTextKerned (canvas.g, "CUTOFF", { 10.0f, 10.0f, 180.0f, 20.0f }, juce::Justification::centredLeft, kerning);

        EXPECT_EQ (canvas.g.getCurrentFont(), font);
        EXPECT_EQ (canvas.g.getCurrentFont().getExtraKerningFactor(), 0.0f);
        return canvas.inked().getWidth();
    };

    // The unkerned ink width is the baseline; kerning 0.3 should widen "CUTOFF" by its five letter
    // gaps.
    const int plain = inkWidth (0.0f);
    EXPECT_GT (plain, 0);
    // Five gaps of 0.3 x 12 units each, at four pixels a unit.
    EXPECT_NEAR (inkWidth (0.3f) - plain, 5 * 0.3 * 12 * 4, 8);
}
} // namespace
