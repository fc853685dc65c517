// The step editor as a user meets it: presses and drags over the sliders and the key row
// of a real processor's pattern, what the status line is told, what the bank shows, and
// its writes while audio plays the same pattern on another thread.

#include "EditorTestSupport.h"
#include "editor/widgets/StepBank.h"
#include "support/BackgroundLoop.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace editortest;
using ol::ui::StepBank;

namespace
{
constexpr auto leftButton = juce::ModifierKeys::leftButtonModifier;
constexpr auto rightButton = juce::ModifierKeys::rightButtonModifier;

// A column's centre at a panel y, in the bank's own coordinates (it sits at 500, 420).
juce::Point<float> at (int column, int panelY)
{
    return { (float) (18 + 28 * column), (float) (panelY - 420) };
}

class StepBankTest : public ::testing::Test
{
protected:
    OrluneProcessor processor;
    StepBank bank { processor };
    juce::StringArray status;
    int releases = 0;

    void SetUp() override
    {
        resetPattern (processor.pattern);  // every value at its layer's default, every step on
        bank.onStatus = [this] (const juce::String& text) { status.add (text); };
        bank.onRelease = [this] { ++releases; };
    }

    PatternLane& lane (int index) { return processor.pattern.lanes[index]; }

    void select (int laneIndex, int layer, int page)
    {
        processor.selectedLane.store (laneIndex);
        processor.editLayer.store (layer);
        processor.stepPage.store (page);
    }

    void fill (int laneIndex, int layer, float value)
    {
        for (auto& v : lane (laneIndex).layers[layer])
            v.store (value);
    }

    // Press at the first point, drag through the others, release at the last.
    void gesture (std::initializer_list<juce::Point<float>> points, juce::ModifierKeys mods = leftButton, int clicks = 1)
    {
        const Mouse mouse { bank, *points.begin(), mods };
        bank.mouseDown (mouse.at (*points.begin(), clicks));
        for (auto p = points.begin() + 1; p != points.end(); ++p)
            bank.mouseDrag (mouse.at (*p, clicks));
        bank.mouseUp (mouse.at (*std::prev (points.end()), clicks));
    }

    juce::String lastStatus() const { return status.isEmpty() ? juce::String ("(none)") : status[status.size() - 1]; }
};

// The bank painted alone over an opaque background, one pixel a design unit.
juce::Image snapshot (StepBank& bank, juce::Colour background)
{
    juce::Image image (juce::Image::ARGB, bank.getWidth(), bank.getHeight(), true);
    image.clear (image.getBounds(), background);
    juce::Graphics g (image);
    bank.paintEntireComponent (g, true);
    return image;
}
} // namespace

TEST_F (StepBankTest, SitsWhereThePanelPutsIt)
{
    EXPECT_EQ (bank.getBounds(), juce::Rectangle<int> (500, 420, 456, 300));
}

TEST_F (StepBankTest, PressOnASliderDrawsTheValueUnderTheMouseAndSaysSo)
{
    const struct { int lane, layer, page, column, panelY; float value; const char* text; } cases[] = {
        { 0, PatternLayer::value, 0, 2, 458, 1.0f, "STEP 03  VALUE 100%" },
        { 0, PatternLayer::value, 0, 2, 400, 1.0f, "STEP 03  VALUE 100%" },  // above the travel; value unchanged
        { 0, PatternLayer::value, 0, 2, 544, 0.5f, "STEP 03  VALUE 50%" },
        { 2, PatternLayer::value, 0, 0, 631, 0.0f, "STEP 01  VALUE 0%" },    // the gap above the keys
        { 2, PatternLayer::value, 0, 15, 662, 0.0f, "STEP 16  VALUE 0%" },   // last row of the slider area
        { 1, PatternLayer::glide, 0, 11, 501, 0.75f, "STEP 12  GLIDE 75%" },
        { 1, PatternLayer::ratchet, 0, 11, 544, 2.0f / 3.0f, "STEP 12  RATCHET x3" },
        { 1, PatternLayer::ratchet, 0, 11, 600, 1.0f / 3.0f, "STEP 12  RATCHET x2" },
        { 1, PatternLayer::ratchet, 0, 11, 458, 1.0f, "STEP 12  RATCHET x4" },
        { 1, PatternLayer::ratchet, 0, 11, 630, 0.0f, "STEP 12  RATCHET x1" },
        { 3, PatternLayer::cycle, 1, 3, 554, 4.0f / 9.0f, "STEP 20  CYCLE 2:3" },
        { 3, PatternLayer::cycle, 1, 3, 544, 5.0f / 9.0f, "STEP 20  CYCLE 3:3" },
        { 3, PatternLayer::cycle, 0, 0, 630, 0.0f, "STEP 01  CYCLE EVERY PASS" },
        { 3, PatternLayer::velocity, 1, 15, 458, 1.0f, "STEP 32  VELOCITY 100%" },
    };

    for (const auto& c : cases)
    {
        select (c.lane, c.layer, c.page);
        processor.presetIndex = 7;
        const int step = c.page * 16 + c.column;
        const bool wasOn = lane (c.lane).stepOn[step].load();

        gesture ({ at (c.column, c.panelY) });

        EXPECT_EQ (lane (c.lane).layers[c.layer][step].load(), c.value) << c.text << " at y " << c.panelY;
        EXPECT_EQ (lastStatus(), c.text);
        EXPECT_EQ (processor.presetIndex, -1) << "every edit marks the program as edited, changed or not";
        EXPECT_EQ (lane (c.lane).stepOn[step].load(), wasOn) << "a slider press switches nothing";
    }

    EXPECT_EQ (lane (0).layers[PatternLayer::value][0].load(), 0.5f) << "lane 1's first step was never pressed";
    EXPECT_EQ (releases, (int) std::size (cases));
}

TEST_F (StepBankTest, KeyRowSwitchesStepsAndADragPaintsTheFirstKeysNewState)
{
    select (0, PatternLayer::value, 0);
    lane (0).stepOn[7].store (false);
    processor.presetIndex = 3;

    // Down on key 5 (panel y 663 is the key row's first line), along to 6, a jump to 8,
    // then up over the sliders to column 10: the gesture stays on the keys.
    gesture ({ at (4, 663), at (5, 700), at (7, 700), at (9, 500) });

    const bool expected[] = { true, true, true, true, false, false, true, false, true, false, true };
    for (int s = 0; s < (int) std::size (expected); ++s)
        EXPECT_EQ (lane (0).stepOn[s].load(), expected[s]) << "step " << s + 1;
    EXPECT_EQ (status, juce::StringArray ({ "STEP 05 OFF" })) << "one message for the whole gesture";
    EXPECT_EQ (processor.presetIndex, -1);
    EXPECT_EQ (lane (0).layers[PatternLayer::value][9].load(), 0.5f) << "the drag over the sliders drew nothing";

    // On page 1 the keys are steps 17-32; a key that is off turns on.
    processor.stepPage.store (1);
    lane (0).stepOn[16].store (false);
    gesture ({ at (0, 690) });
    EXPECT_TRUE (lane (0).stepOn[16].load());
    EXPECT_EQ (lastStatus(), "STEP 17 ON");
    EXPECT_EQ (releases, 2);
}

TEST_F (StepBankTest, AFastDragFillsEveryColumnItJumpedOver)
{
    for (const int page : { 0, 1 })
    {
        select (1, PatternLayer::value, page);
        fill (1, PatternLayer::value, 0.1f);
        status.clear();

        // Column 10 down at 0.5, then one event at column 3, higher up, at 0.75.
        gesture ({ at (9, 544), at (2, 501) });

        for (int k = 0; k < 16; ++k)
        {
            const float expected = k >= 2 && k <= 9 ? 0.75f : 0.1f;
            EXPECT_EQ (lane (1).layers[PatternLayer::value][page * 16 + k].load(), expected) << "page " << page << " column " << k;
        }
        EXPECT_EQ (lastStatus(), page == 0 ? "STEP 10  VALUE 75%" : "STEP 26  VALUE 75%") << "names the range's highest column";
        EXPECT_EQ (status.size(), 1 + 8);
    }
}

TEST_F (StepBankTest, RightButtonOrDoubleClickResetsToTheLayersDefault)
{
    const struct { int layer; float value; const char* text; } defaults[] = {
        { PatternLayer::value, 0.5f, "STEP 06  VALUE 50%" },       { PatternLayer::glide, 0.0f, "STEP 06  GLIDE 0%" },
        { PatternLayer::chance, 1.0f, "STEP 06  CHANCE 100%" },    { PatternLayer::ratchet, 0.0f, "STEP 06  RATCHET x1" },
        { PatternLayer::velocity, 0.75f, "STEP 06  VELOCITY 75%" }, { PatternLayer::cycle, 0.0f, "STEP 06  CYCLE EVERY PASS" },
    };

    for (const auto& d : defaults)
    {
        select (0, d.layer, 0);

        lane (0).layers[d.layer][5].store (0.3f);
        gesture ({ at (5, 470) }, rightButton);
        EXPECT_EQ (lane (0).layers[d.layer][5].load(), d.value) << d.text << " (right button)";
        EXPECT_EQ (lastStatus(), d.text);

        lane (0).layers[d.layer][5].store (0.3f);
        gesture ({ at (5, 470) }, leftButton, 2);
        EXPECT_EQ (lane (0).layers[d.layer][5].load(), d.value) << d.text << " (double click)";
    }

    // Dragging with the right button held resets every column crossed, and only those.
    select (0, PatternLayer::velocity, 0);
    fill (0, PatternLayer::velocity, 0.1f);
    gesture ({ at (3, 600), at (4, 460), at (6, 500) }, rightButton);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (lane (0).layers[PatternLayer::velocity][k].load(), k >= 3 && k <= 6 ? 0.75f : 0.1f) << "column " << k;
}

TEST_F (StepBankTest, ShowsTheLaneAsItPlays)
{
    // Lane 1 five steps long, playing its third step; step 4 off; steps 6 and on lie
    // beyond the length, though switched on.
    auto& steps = param (processor, "l1_steps");
    steps.setValueNotifyingHost (steps.convertTo0to1 (5.0f));
    processor.engine.readout.laneStep[0].store (2);
    lane (0).stepOn[3].store (false);
    lane (0).layers[PatternLayer::value][1].store (0.25f);
    lane (0).layers[PatternLayer::value][2].store (0.75f);
    select (0, PatternLayer::value, 0);

    const auto onBlack = snapshot (bank, juce::Colours::black);
    const auto led = [&] (int column) { return onBlack.getPixelAt (18 + 28 * column, 12).getPerceivedBrightness(); };

    EXPECT_GT (led (2), led (0) + 0.1f) << "the playing step is lit fully";
    EXPECT_GT (led (0), led (3) + 0.05f) << "a switched-on step glows dimly";
    EXPECT_EQ (onBlack.getPixelAt (18, 12), onBlack.getPixelAt (18 + 28, 12)) << "two switched-on steps look alike";
    EXPECT_EQ (onBlack.getPixelAt (18 + 28 * 3, 12), onBlack.getPixelAt (18 + 28 * 5, 12))
        << "beyond the length a switched-on step stays as dark as a switched-off one";

    // Caps: the alpha-weighted centre of each column's slider area.
    const auto clear = render (bank);
    const auto capCentre = [&] (int column)
    {
        double weight = 0.0, sum = 0.0;
        for (int y = 26; y < 229; ++y)
            for (int x = 18 + 28 * column - 8; x <= 18 + 28 * column + 8; ++x)
            {
                const double a = clear.getPixelAt (x, y).getAlpha();
                weight += a;
                sum += a * y;
            }
        return weight > 0.0 ? sum / weight : -1.0;
    };
    EXPECT_NEAR (capCentre (1) - capCentre (2), 86.0, 1.0) << "half the travel between 0.25 and 0.75";
    EXPECT_NEAR (capCentre (1), 38 + 0.75 * 172, 3.0) << "value 0.25 a quarter up the travel";
    EXPECT_NEAR (capCentre (0), 38 + 0.5 * 172, 3.0);

    // Step numbers: bright within the length, dim beyond it.
    const auto brightestNumberPixel = [&] (int column)
    {
        int alpha = 0;
        for (int y = 231; y < 239; ++y)
            for (int x = 18 + 28 * column - 12; x <= 18 + 28 * column + 12; ++x)
                alpha = std::max (alpha, (int) clear.getPixelAt (x, y).getAlpha());
        return alpha;
    };
    EXPECT_GT (brightestNumberPixel (4), 180) << "step 5, the last of the lane";
    EXPECT_LT (brightestNumberPixel (5), 90) << "step 6 lies beyond it";
    EXPECT_GT (brightestNumberPixel (5), 30) << "but still shows";

    // A key is drawn pressed while the mouse holds it, and up again after release.
    const auto keyArea = [] (const juce::Image& image) { return image.getClippedImage ({ 18 + 28 * 8 - 14, 245, 28, 50 }); };
    const Mouse mouse { bank, at (8, 690) };
    bank.mouseDown (mouse.at (at (8, 690)));
    const auto pressed = render (bank);
    bank.mouseUp (mouse.at (at (8, 690)));
    const auto released = render (bank);
    EXPECT_FALSE (sameImage (keyArea (pressed), keyArea (clear)));
    EXPECT_TRUE (sameImage (keyArea (released), keyArea (clear))) << "step 9 switched off, key up: LEDs aside, as before";
}

// The bank writes the pattern on the message thread while the audio thread plays it:
// every value the lane picks up is one the bank wrote whole, never a mix of two.
TEST (StepBankWhileAudioPlays, WritesNeverTear)
{
    OrluneProcessor processor;
    resetPattern (processor.pattern);
    StepBank bank (processor);
    auto& rate = param (processor, "l1_rate");
    rate.setValueNotifyingHost (1.0f);  // 1/32: a new step every few blocks
    auto& steps = param (processor, "l1_steps");
    steps.setValueNotifyingHost (1.0f);  // all 32 steps
    processor.prepareToPlay (48000.0, 256);

    std::atomic<int> blocks { 0 }, torn { 0 };
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    BackgroundLoop audio ([&]
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, 0.25f * std::sin (0.05f * (float) i));
        processor.processBlock (buffer, midi);

        // The lane starts at 0, the pattern's default is 0.5, the bank draws 1 and 0.75.
        const float v = processor.engine.laneState (0).value;
        if (! (v == 0.0f || v == 0.5f || v == 1.0f || v == 0.75f) || ! std::isfinite (buffer.getSample (0, 255)))
            torn.fetch_add (1);
        blocks.fetch_add (1);
    });

    for (int sweep = 0; sweep < 200 || blocks.load() < 1500; ++sweep)
    {
        processor.stepPage.store (sweep & 1);
        const int y = (sweep & 2) != 0 ? 458 : 501;
        const Mouse mouse { bank, at (0, y) };
        bank.mouseDown (mouse.at (at (0, y)));
        for (int column = 1; column < 16; ++column)
            bank.mouseDrag (mouse.at (at (column, y)));
        bank.mouseUp (mouse.at (at (15, y)));
    }

    audio.stop();
    EXPECT_EQ (torn.load(), 0) << "of " << blocks.load() << " blocks";
}
