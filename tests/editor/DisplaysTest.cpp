// The response display and the VU meter as a user sees them: the curve where the model
// puts it and moving with the filter, silence for a value that is no number, the band and
// ticks of the cutoff lanes, the title line, and the needle's angle.

#include "EditorTestSupport.h"
#include "editor/widgets/Scope.h"
#include "editor/widgets/VuMeter.h"
#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace editortest;

namespace
{
class ScopeTest : public ::testing::Test
{
protected:
    OrluneProcessor processor;
    ol::ui::Scope scope { processor };
    const ol::ui::scope::Plot plot = ol::ui::scope::plotArea (236.0f, 228.0f);

    void SetUp() override
    {
        scope.setSize (236, 228);
        setChoice ("circuit", 0);
        setChoice ("typeA", 0);
        param (processor, "bOn").setValueNotifyingHost (0.0f);
    }

    void setChoice (const char* id, int index)
    {
        auto& p = param (processor, id);
        p.setValueNotifyingHost (p.convertTo0to1 ((float) index));
    }

    void setFilterA (float note, float resonance)
    {
        processor.engine.readout.cutoffNoteA.store (note);
        processor.engine.readout.resonanceA.store (resonance);
    }

    juce::Image paint()
    {
        juce::Image image (juce::Image::ARGB, 236, 228, true);
        juce::Graphics g (image);
        scope.paintEntireComponent (g, true);
        return image;
    }

    // The row inside the plot where a column is most opaque: the curve's line.
    static int curveRow (const juce::Image& image, int x)
    {
        int best = -1, bestAlpha = -1;
        for (int y = 30; y <= 194; ++y)
            if (const int a = image.getPixelAt (x, y).getAlpha(); a > bestAlpha)
            {
                bestAlpha = a;
                best = y;
            }
        return best;
    }

    float frequencyOfColumn (int x) const
    {
        return 20.0f * std::pow (1000.0f, ((float) x + 0.5f - plot.x) / plot.w);
    }

    float modelRow (int x, float note, float resonance) const
    {
        const float m = ol::ui::responseMagnitude (0, 0, note, resonance, frequencyOfColumn (x));
        return ol::ui::scope::yOfLevel (plot, ol::ui::scope::magnitudeDb (m)) - 0.5f;
    }
};

// Columns in one pixel row whose opacity differs between two pictures.
std::vector<int> differingColumns (const juce::Image& a, const juce::Image& b, int y, int x0, int x1)
{
    std::vector<int> columns;
    for (int x = x0; x <= x1; ++x)
        if (a.getPixelAt (x, y).getAlpha() != b.getPixelAt (x, y).getAlpha())
            columns.push_back (x);
    return columns;
}
} // namespace

TEST_F (ScopeTest, TheCurveFollowsTheFilterAsTheEngineLastSetIt)
{
    setFilterA (81.0f, 0.0f);  // 880 Hz
    const auto flat = paint();

    for (const int x : { 30, 60, 90, 115, 125, 135 })
        EXPECT_NEAR ((float) curveRow (flat, x), modelRow (x, 81.0f, 0.0f), 2.0f) << "column " << x;

    // Resonance lifts the curve at the cutoff, by some 14 dB at half.
    setFilterA (81.0f, 0.5f);
    const auto peaked = paint();
    const int cutoffColumn = (int) ol::ui::scope::xOfFrequency (plot, 880.0f);
    EXPECT_NEAR ((float) curveRow (peaked, cutoffColumn), modelRow (cutoffColumn, 81.0f, 0.5f), 3.0f);
    EXPECT_LT (curveRow (peaked, cutoffColumn), curveRow (flat, cutoffColumn) - 25);

    // A cutoff an octave lower moves the knee left: at 880 Hz the curve now lies lower.
    setFilterA (69.0f, 0.0f);
    EXPECT_GT (curveRow (paint(), cutoffColumn), curveRow (flat, cutoffColumn) + 10);
}

TEST_F (ScopeTest, AValueThatIsNoNumberDrawsAsSilence)
{
    setFilterA (std::numeric_limits<float>::quiet_NaN(), 0.3f);
    const auto image = paint();
    for (const int x : { 20, 80, 140, 215 })
        EXPECT_NEAR (curveRow (image, x), 194, 2) << "column " << x << " at the plot's floor";
}

TEST_F (ScopeTest, TheCutoffLanesBandAndTheSelectedLanesTicks)
{
    // Lane 1 aims at the cutoff with depth 0.45 over 16 steps; the knob's note is 52.
    param (processor, "cutoff").setValueNotifyingHost (0.3f);
    auto& lane = processor.pattern.lanes[0];
    const auto setValues = [&] (float low, float high)
    {
        for (int k = 0; k < 16; ++k)
            lane.layers[PatternLayer::value][k].store (k == 3 ? low : k == 9 ? high : 0.5f * (low + high));
    };

    setValues (0.5f, 0.5f);
    const auto without = paint();
    setValues (0.2f, 0.9f);
    const auto with = paint();

    const float base = 16.0f + 120.0f * 0.3f;
    const float x1 = ol::ui::scope::xOfFrequency (plot, noteToHz (base + 0.45f * 60.0f * 0.2f));
    const float x2 = ol::ui::scope::xOfFrequency (plot, noteToHz (base + 0.45f * 60.0f * 0.9f));

    // Row 41 crosses a dash of each edge and no level line; the curve lies far lower.
    const auto band = differingColumns (without, with, 41, 14, 221);
    ASSERT_FALSE (band.empty()) << "a band of 18.9 semitones is drawn";
    EXPECT_NEAR ((float) band.front(), x1, 1.5f);
    EXPECT_NEAR ((float) band.back(), x2, 1.5f);

    // Ticks above the plot at the selected lane's steps: step 4 at the band's low edge.
    const auto tickAt = [] (const juce::Image& image, float x)
    {
        int alpha = 0;
        for (int y = 25; y < 29; ++y)
            alpha = std::max (alpha, (int) image.getPixelAt ((int) x, y).getAlpha());
        return alpha;
    };
    processor.selectedLane.store (1);
    const auto noTicks = paint();
    processor.selectedLane.store (0);
    EXPECT_GT (tickAt (with, x1), tickAt (noTicks, x1) + 60) << "only the selected lane shows ticks";
    lane.stepOn[3].store (false);
    const auto stepOff = paint();
    EXPECT_EQ (tickAt (stepOff, x1), tickAt (noTicks, x1)) << "a switched-off step has no tick";
    EXPECT_GT (tickAt (stepOff, x2), tickAt (noTicks, x2) + 60);

    // A band under half a semitone is not drawn.
    lane.stepOn[3].store (true);
    for (int k = 0; k < 16; ++k)
        lane.layers[PatternLayer::value][k].store (k == 9 ? 0.5f + 0.4f / (0.45f * 60.0f) : 0.5f);
    EXPECT_TRUE (differingColumns (without, paint(), 41, 14, 221).empty());
}

TEST (ScopeTitle, NamesTheCircuitTheModesAndTheRouting)
{
    const struct { int circuit, modeA, modeB, routing; bool b; const char* title; } cases[] = {
        { 0, 0, 2, 0, false, "CLEAN LP" },      { 1, 0, 2, 0, true, "LADDER LP > HP" }, { 2, 1, 1, 1, true, "ACID BP + BP" },
        { 4, 0, 2, 2, true, "COMB LP | HP" },   { 5, 2, 0, 7, true, "VOWEL HP | LP" },  { 3, 9, 0, 1, false, "SCREAM HP" },
        { 12, -4, 0, 0, false, " LP" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ol::ui::scopeTitle (c.circuit, c.modeA, c.modeB, c.routing, c.b), c.title);
}

TEST (VuMeter, TheNeedleLeansWithItsPosition)
{
    OrluneProcessor processor;
    ol::ui::VuMeter meter (processor);
    meter.setSize (94, 60);
    bool self = true, children = true;
    meter.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children) << "clicks pass through to the panel";

    // On a mid-grey dial, the darkest pixel of row 40 is the needle, 48 units above its
    // pivot (47, 88): upright at 0.5, about 35 degrees over at either end of its travel.
    const struct { float position, x; } cases[] = {
        { 0.5f, 47.0f }, { 1.03f, 47.0f + 48.0f * std::tan (0.6105f) }, { -0.04f, 47.0f - 48.0f * std::tan (0.6220f) },
    };
    for (const auto& c : cases)
    {
        meter.position = c.position;
        juce::Image image (juce::Image::ARGB, 94, 60, true);
        image.clear (image.getBounds(), juce::Colours::grey);
        {
            juce::Graphics g (image);
            meter.paintEntireComponent (g, true);
        }
        int darkest = 0;
        float least = 2.0f;
        for (int x = 0; x < 94; ++x)
            if (const float b = image.getPixelAt (x, 40).getPerceivedBrightness(); b < least)
            {
                least = b;
                darkest = x;
            }
        EXPECT_NEAR ((float) darkest + 0.5f, c.x, 1.5f) << "position " << c.position;
    }
}
