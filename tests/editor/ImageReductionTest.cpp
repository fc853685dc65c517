// Drawing 2x images at less than half their size: exact halvings first, then JUCE's
// resampling for the last step, with film strip frames kept apart and the copies made once.

#include "editor/ImageReduction.h"

#include <gtest/gtest.h>

namespace
{
using ol::ui::drawImageReduced;

juce::Image solid (juce::Image::PixelFormat format, int w, int h, juce::Colour colour)
{
    juce::Image image (format, w, h, false);
    image.clear (image.getBounds(), colour);
    return image;
}

// The light of every pixel added up, in 8-bit levels of red.
double totalRed (const juce::Image& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += image.getPixelAt (x, y).getRed();
    return sum;
}
} // namespace

TEST (ImageReduction, HalvingTakesTheMeanOfEachTwoByTwoBlock)
{
    for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
    {
        SCOPED_TRACE (format);
        auto image = solid (format, 4, 2, juce::Colours::black);
        image.setPixelAt (0, 0, juce::Colour (200, 0, 40));
        image.setPixelAt (1, 1, juce::Colour (100, 80, 40));
        image.setPixelAt (3, 0, juce::Colour (255, 255, 255));
        if (format == juce::Image::ARGB)
            image.setPixelAt (2, 1, juce::Colours::transparentBlack);

        const auto half = ol::ui::halvedImage (image);
        ASSERT_EQ (half.getBounds(), juce::Rectangle<int> (0, 0, 2, 1));
        EXPECT_EQ (half.getFormat(), format);
        EXPECT_EQ (half.getPixelAt (0, 0), juce::Colour (75, 20, 20));
        if (format == juce::Image::ARGB)  // premultiplied: a transparent pixel adds no colour, a quarter less alpha
            EXPECT_EQ (half.getPixelAt (1, 0), juce::Colour::fromRGBA (85, 85, 85, 191));
        else
            EXPECT_EQ (half.getPixelAt (1, 0), juce::Colour (64, 64, 64));
    }
}

// A line one pixel wide in the 2x image, drawn at a third of its size wherever it falls:
// JUCE's resampling alone steps over it at some places; through the halving every
// position keeps most of the light the line has (the last 1.5x step weighs source columns
// between 0.5 and 0.75 of a pixel, against 0.67 for an exact mean).
TEST (ImageReduction, AThinLineKeepsItsLightWhereverItFalls)
{
    constexpr int side = 60;
    for (int column = 20; column < 28; ++column)
    {
        SCOPED_TRACE (column);
        auto image = solid (juce::Image::RGB, side, side, juce::Colours::black);
        image.clear ({ column, 0, 1, side }, juce::Colours::red);

        juce::Image target (juce::Image::RGB, side / 3, side / 3, true);
        {
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (1.0f / 3.0f));
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            drawImageReduced (g, image, image.getBounds().toFloat());
        }
        const double expected = 255.0 * side / 9.0;  // the line's light, spread over a ninth of the pixels
        EXPECT_NEAR (totalRed (target), expected, expected * 0.3);
    }
}

// Frames of a strip stacked from the top, each a colour of its own: a frame drawn small
// shows its colour only, also when its side stops halving at an odd size. (The outermost
// pixels may lose a level of alpha to the edge's antialiasing.)
TEST (ImageReduction, AStripsFramesStayApartWhenHalved)
{
    const juce::Colour frames[] = { juce::Colours::red, juce::Colours::lime, juce::Colours::blue };
    for (const int side : { 8, 12, 6 })
        for (const int drawnSide : { 1, 2, 3 })
        {
            SCOPED_TRACE (juce::String (side) + " drawn at " + juce::String (drawnSide));
            juce::Image strip (juce::Image::ARGB, side, side * 3, false);
            for (int f = 0; f < 3; ++f)
                strip.clear ({ 0, f * side, side, side }, frames[f]);

            juce::Image target (juce::Image::ARGB, drawnSide, drawnSide, true);
            {
                juce::Graphics g (target);
                drawImageReduced (g, strip, target.getBounds().toFloat(), { 0, side, side, side });
            }
            for (int y = 0; y < drawnSide; ++y)
                for (int x = 0; x < drawnSide; ++x)
                {
                    const auto c = target.getPixelAt (x, y);
                    EXPECT_EQ (c.getRed() + c.getBlue(), 0) << x << ", " << y;
                    EXPECT_GE (c.getAlpha(), 250) << x << ", " << y;
                }
        }
}

TEST (ImageReduction, HalvesOnlyPastTwiceTheDrawnSizeAndOnlyOnce)
{
    const auto image = solid (juce::Image::ARGB, 200, 100, juce::Colours::grey);
    const auto whole = image.getBounds();
    EXPECT_EQ (ol::ui::halvingsFor (image, whole, 2.0f), 0) << "scale 1 draws the full image";
    EXPECT_EQ (ol::ui::halvingsFor (image, whole, 1.0f / 0.9999f * 2.0f), 0);
    EXPECT_EQ (ol::ui::halvingsFor (image, whole, 2.0f / 0.9f), 1);
    EXPECT_EQ (ol::ui::halvingsFor (image, whole, 2.0f / 0.6f), 1);
    EXPECT_EQ (ol::ui::halvingsFor (image, whole, 10.0f), 2) << "100 x 50, then 50 x 25, which is odd";
    EXPECT_EQ (ol::ui::halvingsFor (image, { 0, 2, 200, 98 }, 10.0f), 1) << "the part's edge stays on a pixel";

    // Every holder of the image draws from the same copy, made the first time.
    const auto copy = image;
    EXPECT_EQ (ol::ui::reducedImage (image, 2).getPixelData(), ol::ui::reducedImage (copy, 2).getPixelData());
    EXPECT_EQ (ol::ui::reducedImage (image, 2).getWidth(), 50);
    EXPECT_EQ (ol::ui::reducedImage (image, 0).getPixelData(), image.getPixelData());
}
