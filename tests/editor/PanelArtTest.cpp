// The panel as a user sees it: the printing over the face, the POWER lamp, DICE, and the
// whole panel at scale 1 against a picture the project rendered itself.
//
// The reference is tests/editor/reference/panel.png, the panel at scale 1 reduced to a
// quarter (340 x 200) by averaging 4 x 4 blocks, which smooths away the small differences
// font rasterising may make. Every run writes what it saw to panel-render.png in the test
// folder (build/tests); after an intended change to the panel, look at that picture and
// copy it over the reference.

#include "EditorTestSupport.h"
#include "PanelTestAccess.h"
#include "editor/Assets.h"
#include "editor/FaceArtGeometry.h"
#include "editor/OrluneEditor.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"
#include "processor/OrluneProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using ol::ui::Panel;

constexpr int reduction = 4;

bool inked (const juce::Image& art, float x, float y)
{
    return art.getPixelAt ((int) std::floor (x * 2.0f), (int) std::floor (y * 2.0f)).getAlpha() > 40;
}

// The panel at scale 1 as a host window shows it.
juce::Image renderPanel (OrluneProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setSize (ol::ui::panelWidth, ol::ui::panelHeight);
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

juce::Image reduced (const juce::Image& image)
{
    const int w = image.getWidth() / reduction, h = image.getHeight() / reduction;
    juce::Image small (juce::Image::RGB, w, h, false);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float r = 0, g = 0, b = 0;
            for (int dy = 0; dy < reduction; ++dy)
                for (int dx = 0; dx < reduction; ++dx)
                {
                    const auto c = src.getPixelColour (x * reduction + dx, y * reduction + dy);
                    r += c.getFloatRed(), g += c.getFloatGreen(), b += c.getFloatBlue();
                }
            const float n = (float) (reduction * reduction);
            small.setPixelAt (x, y, juce::Colour::fromFloatRGBA (r / n, g / n, b / n, 1.0f));
        }
    return small;
}

} // namespace

TEST (FaceArt, IsTheSameTransparentSheetOfPrintingInEveryPanel)
{
    OrluneProcessor processor;
    Panel first (processor), second (processor);
    const auto& art = first.getFaceArt();

    ASSERT_TRUE (art.isValid());
    EXPECT_EQ (art.getWidth(), 2720);
    EXPECT_EQ (art.getHeight(), 1600);
    EXPECT_EQ (art.getFormat(), juce::Image::ARGB);

    // Nothing is printed where a control sits; the title and the rules are.
    for (const auto& spec : ol::ui::controlTable)
        EXPECT_FALSE (inked (art, (float) spec.x, (float) spec.y)) << spec.id;
    EXPECT_FALSE (inked (art, 196.0f, 242.0f)) << "the response screen";
    EXPECT_TRUE (inked (art, 100.0f, 75.8f)) << "the orange rule";

    const juce::Image::BitmapData a (art, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (second.getFaceArt(), juce::Image::BitmapData::readOnly);
    int differing = 0, printed = 0;
    for (int y = 0; y < a.height; y += 3)
        for (int x = 0; x < a.width; x += 3)
        {
            differing += a.getPixelColour (x, y) != b.getPixelColour (x, y) ? 1 : 0;
            printed += a.getPixelColour (x, y).getAlpha() > 0 ? 1 : 0;
        }
    EXPECT_EQ (differing, 0);
    EXPECT_GT (printed, 2000);
}

// The top edge of each box stops short of its title on the left and picks up again just
// after the title's last letter, however wide the title is in the panel's font.
TEST (FaceArt, SectionTitlesSitInAGapOfTheirBoxesTopEdge)
{
    OrluneProcessor processor;
    Panel panel (processor);
    const auto& art = panel.getFaceArt();

    for (const auto& s : ol::ui::panelSections)
    {
        SCOPED_TRACE (s.title);
        const float y = (float) s.y;

        // The title's last inked column, in the rows above the edge the capitals cover.
        float titleEnd = 0.0f;
        for (float x = (float) s.x + 14.0f; x < (float) (s.x + s.w) - 10.0f; x += 0.5f)
            for (float dy : { -4.0f, -3.0f, -2.0f })
                if (inked (art, x, y + dy))
                    titleEnd = x;

        EXPECT_TRUE (inked (art, (float) s.x + 10.0f, y)) << "edge before the gap";
        for (float x = (float) s.x + 15.0f; x < (float) s.x + 20.0f; x += 0.5f)
            EXPECT_FALSE (inked (art, x, y)) << "gap before the title at " << x;
        EXPECT_GT (titleEnd, (float) s.x + 21.0f + 10.0f) << "a title was printed";
        for (float x = titleEnd + 1.5f; x < titleEnd + 5.0f; x += 0.5f)
            EXPECT_FALSE (inked (art, x, y)) << "gap after the title at " << x;
        for (float x = titleEnd + 12.0f; x < titleEnd + 20.0f; x += 0.5f)
            EXPECT_TRUE (inked (art, x, y)) << "edge after the gap at " << x;
    }
}

// The panel keeps its face resampled for the scale it was last shown at; a window of
// another size must get the face drawn for that size, not the old one.
TEST (PanelPicture, TheFaceFollowsTheWindowsScale)
{
    OrluneProcessor processor;
    Panel panel (processor);

    const auto paintAt = [&] (float scale, bool throughPanel)
    {
        juce::Image picture (juce::Image::ARGB, juce::roundToInt (1360.0f * scale), juce::roundToInt (800.0f * scale), true);
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (scale));
        if (throughPanel)
            panel.paint (g);
        else
            ol::ui::paintPanelFace (g, ol::ui::loadImage ("face"), panel.getFaceArt(), { 1360.0f, 800.0f });
        return picture;
    };

    for (float scale : { 1.0f, 0.6f, 1.5f, 0.6f })
    {
        SCOPED_TRACE (scale);
        const auto shown = paintAt (scale, true), direct = paintAt (scale, false);
        int off = 0;
        for (int y = 0; y < shown.getHeight(); y += 5)
            for (int x = 0; x < shown.getWidth() * 3 / 4; x += 5)  // clear of the POWER lamp
                off += editortest::largestChannelDifference (shown.getPixelAt (x, y), direct.getPixelAt (x, y)) > 2 ? 1 : 0;
        EXPECT_EQ (off, 0);
    }
}

TEST (PanelPicture, ShowsTheLitPowerLampAndMatchesTheReference)
{
    OrluneProcessor processor;
    const auto picture = renderPanel (processor);
    ASSERT_EQ (picture.getWidth(), 1360);

    const auto lamp = picture.getPixelAt (ol::ui::powerLampX, ol::ui::powerLampY);
    EXPECT_GT (lamp.getRed(), 200) << "lit orange";
    EXPECT_GT (lamp.getRed() - lamp.getBlue(), 60);

    const auto seen = reduced (picture);
    const auto written = juce::File::getCurrentWorkingDirectory().getChildFile ("panel-render.png");
    {
        written.deleteFile();
        juce::FileOutputStream out (written);
        juce::PNGImageFormat().writeImageToStream (seen, out);
    }

    const auto reference = juce::ImageFileFormat::loadFrom (juce::File (ORLUNE_PANEL_REFERENCE));
    ASSERT_TRUE (reference.isValid()) << ORLUNE_PANEL_REFERENCE;
    ASSERT_EQ (reference.getBounds(), seen.getBounds());

    // Font rasterising may move a few levels here and there; a control off its place or
    // a missing text changes hundreds of pixels by far more.
    int off = 0;
    double total = 0.0;
    for (int y = 0; y < seen.getHeight(); ++y)
        for (int x = 0; x < seen.getWidth(); ++x)
        {
            const int d = editortest::largestChannelDifference (seen.getPixelAt (x, y), reference.getPixelAt (x, y));
            off += d > 24 ? 1 : 0;
            total += d;
        }
    const int pixels = seen.getWidth() * seen.getHeight();
    EXPECT_LT (off, pixels / 500) << "compare " << written.getFullPathName() << " with " << ORLUNE_PANEL_REFERENCE;
    EXPECT_LT (total / pixels, 1.5);
}

TEST (Dice, TheKeyRollsTheEditLayerOfTheSelectedLaneOnlyAndSaysSo)
{
    OrluneProcessor processor;
    Panel panel (processor);
    const ol::ui::PanelTestAccess access { panel };
    processor.selectedLane.store (2);
    processor.editLayer.store (4);  // VELOCITY: every roll changes steps that are not sure

    auto snapshot = [&]
    {
        std::vector<float> v;
        for (auto& lane : processor.pattern.lanes)
            for (auto& layer : lane.layers)
                for (auto& step : layer)
                    v.push_back (step.load());
        return v;
    };

    auto& dice = access.diceKey();
    const auto press = [&] { dice.mouseDown (editortest::Mouse { dice, { 36, 23 } }.at ({ 36, 23 })); };

    const auto before = snapshot();
    press();
    const auto after = snapshot();

    const auto index = [] (int lane, int layer, int step) { return (size_t) ((lane * numLayers + layer) * numSteps + step); };
    int changed = 0;
    for (int lane = 0; lane < numLanes; ++lane)
        for (int layer = 0; layer < numLayers; ++layer)
            for (int step = 0; step < numSteps; ++step)
            {
                const bool differs = before[index (lane, layer, step)] != after[index (lane, layer, step)];
                if (lane == 2 && layer == 4)
                    changed += differs ? 1 : 0;
                else
                    ASSERT_FALSE (differs) << "lane " << lane << " layer " << layer << " step " << step;
            }
    EXPECT_GT (changed, 0);
    EXPECT_EQ (processor.presetIndex, -1) << "the program is edited";
    EXPECT_EQ (access.scope().footerText, "DICE  LANE 3 VELOCITY");

    processor.selectedLane.store (3);
    processor.editLayer.store (3);
    press();
    EXPECT_EQ (access.scope().footerText, "DICE  LANE 4 RATCHET");
}
