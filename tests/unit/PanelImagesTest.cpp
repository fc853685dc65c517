/*
 * Checks the panel images from the raw PNG header down to pixel content: size and format, clear
 * corners, faint glass, pointer angles in each film-strip frame, lever positions, lamp brightness
 * and the face under the layout. The helpers measure a picture by averaging the positions of
 * bright pixels, or by comparing luma at two points. The face probe maps layout coordinates to
 * face pixels by doubling them.
 */
#include "editor/Assets.h"
#include "editor/PanelLayout.h"
#include "unit/PanelImageTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using ol::test::expectedImages;

// Reads four bytes most significant first, the order PNG uses for its header integers.
uint32_t bigEndian32 (const unsigned char* p) { return (uint32_t) p[0] << 24 | (uint32_t) p[1] << 16 | (uint32_t) p[2] << 8 | p[3]; }

// Uses the Rec. 709 luma weights, so the brightness checks compare perceived lightness rather than
// any single channel.
float luma (juce::Colour c) { return 0.2126f * c.getFloatRed() + 0.7152f * c.getFloatGreen() + 0.0722f * c.getFloatBlue(); }

TEST (PanelImages, EveryFileIsAnEightBitRgbaPngOfItsSizeNotInterlaced)
{
    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

    for (const auto& image : expectedImages)
    {
        SCOPED_TRACE (image.base);
        int numBytes = 0;
        const auto* bytes = (const unsigned char*) ol::assets::findImageData ((std::string (image.base) + "_png").c_str(), numBytes);
        ASSERT_NE (bytes, nullptr);
        // 33 bytes covers the 8-byte signature and the whole header chunk (4 length, 4 type, 13
        // data, 4 CRC), so every offset read below is in range.
        ASSERT_GT (numBytes, 33);

        EXPECT_EQ (std::memcmp (bytes, signature, sizeof (signature)), 0);
        // The chunk length sits at bytes 8 to 11 and the chunk type at 12 to 15. The header data
        // starts at 16 with width and height, followed by bit depth, colour type, compression,
        // filter and interlace.
        EXPECT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
        EXPECT_EQ (bigEndian32 (bytes + 16), (uint32_t) image.width);
        EXPECT_EQ (bigEndian32 (bytes + 20), (uint32_t) image.height);
        EXPECT_EQ (bytes[24], 8);  // bit depth
        EXPECT_EQ (bytes[25], 6);  // colour type: RGB with alpha
        EXPECT_EQ (bytes[28], 0);  // no interlace

        const auto decoded = ol::ui::loadImage (image.base);
        ASSERT_TRUE (decoded.isValid());
        EXPECT_EQ (decoded.getWidth(), image.width);
        EXPECT_EQ (decoded.getHeight(), image.height);

        // The frames of a strip are squares stacked top to bottom.
        if (image.frames > 0)
            EXPECT_EQ (image.height, image.frames * image.width);
    }
}

TEST (PanelImages, TheFaceIsOpaqueAndTheOthersAreClearAtTheirCorners)
{
    for (const auto& image : expectedImages)
    {
        SCOPED_TRACE (image.base);
        const auto decoded = ol::ui::loadImage (image.base);
        const juce::Image::BitmapData pixels (decoded, juce::Image::BitmapData::readOnly);

        if (juce::String (image.base) == "face")
        {
            int seeThrough = 0;

            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    seeThrough += pixels.getPixelColour (x, y).getAlpha() != 255 ? 1 : 0;

            EXPECT_EQ (seeThrough, 0);
            continue;
        }

        // Every frame of a strip is a picture of its own, with its own clear corners.
        const int side = image.frames > 0 ? image.width : image.height;

        // For a plain image, side is the height, so this loop runs once with top 0. For knobL it
        // steps by 216 through the 61 frame tops, up to 12960.
        for (int top = 0; top < image.height; top += side)
            for (auto corner : { juce::Point<int> (0, 0), { image.width - 1, 0 }, { 0, side - 1 }, { image.width - 1, side - 1 } })
                EXPECT_EQ (pixels.getPixelColour (corner.x, top + corner.y).getAlpha(), 0) << "frame at " << top;
    }
}

TEST (PanelImages, GlassIsClearBesidesItsFaintHighlights)
{
    for (const char* base : { "crt_glass", "vu_glass" })
    {
        SCOPED_TRACE (base);
        const auto glass = ol::ui::loadImage (base);
        const juce::Image::BitmapData pixels (glass, juce::Image::BitmapData::readOnly);
        int strongest = 0, nearlyClear = 0;

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
            {
                const int alpha = pixels.getPixelColour (x, y).getAlpha();
                strongest = std::max (strongest, alpha);
                nearlyClear += alpha < 8 ? 1 : 0;
            }

        // 89 of 255 is the 35 % cap on opacity anywhere. Alpha below 8 must also cover more than
        // half of the pixels.
        EXPECT_LE (strongest, 89); // 35 %
        EXPECT_GT (strongest, 20); // but a highlight is there
        EXPECT_GT (nearlyClear, pixels.width * pixels.height / 2);
    }
}

// The pointer of a film-strip frame: the direction of its white pixels from the frame's
// centre, in degrees clockwise from straight up.
float pointerAngle (juce::Image strip, int frame)
{
    const int side = strip.getWidth();
    // Reads only frame k, through a side × side window that starts frame × side rows down.
    const juce::Image::BitmapData pixels (strip, 0, frame * side, side, side, juce::Image::BitmapData::readOnly);
    double sx = 0, sy = 0;

    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const auto c = pixels.getPixelColour (x, y);

            // Only opaque near-white pixels count. The sums are not divided by the count, because
            // atan2 needs only their direction.
            if (c.getAlpha() == 255 && c.getRed() > 238 && c.getGreen() > 234 && c.getBlue() > 225)
            {
                sx += x + 0.5 - side * 0.5;
                sy += y + 0.5 - side * 0.5;
            }
        }

    // y grows downward, so -sy points up. A pointer straight up gives atan2(0, positive) = 0, and
    // one pointing right gives 90.
    return (float) juce::radiansToDegrees (std::atan2 (sx, -sy));
}

TEST (PanelImages, FrameKOfEveryStripPointsAtMinus150Plus5KDegrees)
{
    for (const char* base : { "knobL", "knobM", "knobS", "selL", "selS" })
    {
        const auto strip = ol::ui::loadImage (base);

        // Frames step 5 degrees from -150, so frame 30 points straight up and frame 60 at +150, a
        // 300-degree sweep, each within 3 degrees.
        for (int frame : { 0, 7, 30, 44, 60 })
            EXPECT_NEAR (pointerAngle (strip, frame), -150.0f + 5.0f * (float) frame, 3.0f) << base << " frame " << frame;
    }
}

TEST (PanelImages, OnlyTheKnobPointerMovesBetweenFrames)
{
    for (const char* base : { "knobL", "knobM", "knobS" })
    {
        SCOPED_TRACE (base);
        const auto strip = ol::ui::loadImage (base);
        const int side = strip.getWidth();
        const juce::Image::BitmapData pixels (strip, juce::Image::BitmapData::readOnly);
        int changedAwayFromPointers = 0, changedNearThem = 0;

        // Frames 0 and 30 point at -150 and 0 degrees: anything that differs between them
        // must lie near one of the two pointers.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                // Compares each pixel of frame 0 with the same pixel 30 frames lower in the strip.
                if (pixels.getPixelColour (x, y) == pixels.getPixelColour (x, y + 30 * side))
                    continue;

                const float dx = (float) x + 0.5f - (float) side * 0.5f, dy = (float) y + 0.5f - (float) side * 0.5f;
                const float angle = juce::radiansToDegrees (std::atan2 (dx, -dy));
                // A changed pixel may lie within 15 % of the side from the centre, or within 25
                // degrees of either pointer. std::remainder wraps the -150 check, so an angle of
                // -170 gives -20 and counts as near.
                const bool nearPointer = std::hypot (dx, dy) < (float) side * 0.15f
                                         || std::abs (std::remainder (angle + 150.0f, 360.0f)) < 25.0f
                                         || std::abs (angle) < 25.0f;
                (nearPointer ? changedNearThem : changedAwayFromPointers)++;
            }

        // At least one pixel must differ, so a strip of identical frames also fails.
        EXPECT_GT (changedNearThem, 0);
        EXPECT_EQ (changedAwayFromPointers, 0);
    }
}

// Where the bright chrome of a toggle's lever is, in design units below the image centre.
float leverHeight (const char* base)
{
    const auto image = ol::ui::loadImage (base);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    double sum = 0;
    int count = 0;

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (const auto c = pixels.getPixelColour (x, y); c.getAlpha() == 255 && luma (c) > 0.93f)
            {
                // Offsets are in image pixels; halving them gives design units, the same
                // two-to-one scale the face probe uses. A negative result means the lever is above
                // the centre.
                sum += y + 0.5 - pixels.height * 0.5;
                ++count;
            }

    // With no bright pixel the result is 0, which passes only the centred-toggle check.
    return count > 0 ? (float) (sum / count) * 0.5f : 0.0f;
}

TEST (PanelImages, TheToggleLeverIsUpCentredAndDown)
{
    EXPECT_LT (leverHeight ("toggle_0"), -8.0f);
    EXPECT_NEAR (leverHeight ("toggle_1"), 0.0f, 3.0f);
    EXPECT_GT (leverHeight ("toggle_2"), 8.0f);
}

TEST (PanelImages, TheLitLampsGlowAndTheDarkLedDoesNot)
{
    auto brightest = [] (const char* base)
    {
        const auto image = ol::ui::loadImage (base);
        // Reads only the centre pixel, so each lamp must be lit at its middle.
        const auto c = image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
        return luma (c);
    };

    EXPECT_GT (brightest ("led_on"), 0.6f);
    EXPECT_GT (brightest ("lamp_on"), 0.6f);
    EXPECT_LT (brightest ("led_off"), 0.25f);
}

// The face under the layout: each probe compares a point that must be darker (a well, a
// slot, a window) with panel just beside it, so the face cannot drift off its controls.
TEST (PanelFace, WellsSlotsAndWindowsLieUnderTheirControls)
{
    using namespace ol::ui;
    const auto face = loadImage ("face");
    // Layout coordinates are doubled to face pixels, so the 2720 × 1600 face covers layout
    // coordinates up to 1360 × 800.
    auto at = [&face] (float x, float y) { return luma (face.getPixelAt (juce::roundToInt (x * 2.0f), juce::roundToInt (y * 2.0f))); };

    auto expectRecessed = [&] (const char* what, float x, float y, float outsideX, float outsideY)
    {
        // The recessed point must be at least 15 % darker than the reference point beside it.
        EXPECT_LT (at (x, y), at (outsideX, outsideY) * 0.85f) << what << " at " << x << ", " << y;
    };

    for (const auto& c : controlTable)
    {
        const float x = (float) c.x, y = (float) c.y;

        if (c.kind == fader)
        {
            // Probes the top, middle and bottom of the fader's travel against panel 9 units to the
            // right of the slot.
            for (float along : { 0.0f, 0.5f, 1.0f })
                expectRecessed (c.id, x, y + along * (float) c.travel, x + 9.0f, y + along * (float) c.travel);
        }
        else
        {
            // Inside the well or toggle recess, left of the centre; and just left of the widget.
            const auto bounds = controlBounds (c);
            const bool toggle = c.kind == toggle2 || c.kind == toggle3;
            // A toggle is probed 8 units left of its centre, and any other control 30 % of its
            // width left of centre. The reference point is 3 units left of the control's bounds.
            expectRecessed (c.id, x - (toggle ? 8.0f : (float) bounds.w * 0.3f), y, (float) bounds.x - 3.0f, y);
        }
    }

    // Each step column's slot is probed at the top and at the bottom of its slider travel.
    for (int k = 0; k < stepColumns; ++k)
        for (int along : { 0, stepSliderTravel })
            expectRecessed ("step slot", (float) stepColumnX (k), (float) (stepSliderTop + along),
                            (float) stepColumnX (k) + 9.0f, (float) (stepSliderTop + along));

    // Each window is probed 2 units inside its left edge at mid height, against panel 12 units
    // below its bottom edge at its centre.
    for (auto box : { programDisplayBox, laneStepsDisplayBox, tempoDisplayBox, tapeLabelBox, helpPanelBox, scopeBox,
                      lfo1ShapeBox, lfo2ShapeBox, keyWindowBox, scaleWindowBox, directionWindowBox, lfo1DestBox, lfo2DestBox })
        expectRecessed ("window", (float) box.x + 2.0f, (float) box.centreY(), (float) box.centreX(), (float) (box.y + box.h + 12));

    // The meter's dial is light, for the dark scale printed on it.
    EXPECT_GT (at ((float) vuMeterBox.centreX(), (float) vuMeterBox.centreY()), 0.5f);
}
} // namespace
