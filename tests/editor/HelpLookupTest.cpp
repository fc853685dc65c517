// What the help panel explains for a place of the mouse: controls by their help key, the
// step bank by its row, the displays that take no clicks by their areas, and the program
// name with the default sentence everywhere else.

#include "EditorTestSupport.h"
#include "PanelTestAccess.h"
#include "editor/HelpLookup.h"
#include "editor/HelpTexts.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"

#include <gtest/gtest.h>

#include <map>

using ol::ui::HelpContent;

namespace
{
class HelpLookupTest : public ::testing::Test
{
protected:
    OrluneProcessor processor;
    ol::ui::Panel panel { processor };
    ol::ui::PanelTestAccess access { panel };
    juce::Component tapeText, outsider;
    std::map<juce::String, juce::Component*> keyed;

    void SetUp() override
    {
        panel.stopTimer();

        // The keys and windows that carry a help key and no parameter.
        keyed = { { "lane", &access.laneKey (1) }, { "tape", &access.tapeLabel() }, { "prev", &access.prevKey() },
                  { "next", &access.nextKey() }, { "save", &access.saveKey() }, { "dice", &access.diceKey() },
                  { "to", &access.destWindow (1) } };

        // A part of the tape label with no key of its own.
        access.tapeLabel().addChildComponent (tapeText);
    }

    const juce::Component* control (const juce::String& id)
    {
        auto* c = access.control (id);
        EXPECT_NE (c, nullptr) << id;
        return c;
    }

    HelpContent at (const juce::Component* underMouse, juce::Point<int> position = {})
    {
        return ol::ui::helpAt ({ underMouse, position }, panel, &access.stepBank(), &access.scope(), processor);
    }

    HelpContent overPanel (int x, int y) { return at (&panel, { x, y }); }

    HelpContent defaultContent() const { return { "INIT", {}, ol::ui::defaultHelpSentence }; }
    static HelpContent help (const juce::String& title, const juce::String& value, const char* key)
    {
        return { title, value, ol::ui::helpText (key) };
    }
};

void PrintTo (const HelpContent& c, std::ostream* os)
{
    *os << "{" << c.title << " | " << c.value << " | " << c.body << "}";
}
} // namespace

TEST_F (HelpLookupTest, KeysWithoutAParameterTakeTheirTitleFromTheKey)
{
    struct Case
    {
        const char* key;
        const char* title;
    };

    const Case cases[] = {
        { "lane", "LANE SELECT" }, { "to", "LFO DESTINATIONS" }, { "tape", "PROGRAM" },
        { "prev", "PROGRAM PREV" }, { "next", "PROGRAM NEXT" }, { "dice", "DICE" }, { "save", "SAVE" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (at (keyed[c.key]), help (c.title, "", c.key)) << c.key;

    // A part of a keyed component gets the help of the nearest keyed parent.
    EXPECT_EQ (at (&tapeText), help ("PROGRAM", "", "tape"));
}

TEST_F (HelpLookupTest, ParameterControlsShowTheirTitleAndValue)
{
    auto& cutoff = editortest::param (processor, "cutoff");
    EXPECT_EQ (at (control ("cutoff")), help ("CUTOFF", cutoff.getCurrentValueAsText().toUpperCase(), "cutoff"));

    processor.selectedLane = 2;
    panel.bindLaneControls();
    EXPECT_EQ (at (control ("laneDest")).title, "LANE 3 DESTINATION");
    EXPECT_EQ (at (&access.directionWindow()).title, "LANE 3 DIRECTION");
    EXPECT_EQ (at (&access.shapeWindow (1)), help ("LFO 2 SHAPE", "TRIANGLE", "shape"));
}

TEST_F (HelpLookupTest, TheEditSelectorAndPageSwitchShowTheSelection)
{
    processor.editLayer = 4;
    EXPECT_EQ (at (control ("edit")), help ("EDIT", "VELOCITY", "edit"));

    processor.stepPage = 0;
    EXPECT_EQ (at (&panel.getPageToggle()), help ("PAGE", "1-16", "page"));
    processor.stepPage = 1;
    EXPECT_EQ (at (&panel.getPageToggle()), help ("PAGE", "17-32", "page"));
}

TEST_F (HelpLookupTest, TheStepBankExplainsTheRowUnderTheMouse)
{
    processor.editLayer = 3;

    struct Case
    {
        int y;
        HelpContent expected;
    };

    const Case cases[] = {
        { 421, help ("STEP SLIDERS", "", "layer3") },
        { 662, help ("STEP SLIDERS", "", "layer3") },
        { 663, help ("STEP KEYS", "", "keys") },
    };

    for (const auto& c : cases)
        EXPECT_EQ (at (&access.stepBank(), { 600, c.y }), c.expected) << c.y;

    // A layer outside the six still names one of them.
    processor.editLayer = 17;
    EXPECT_EQ (at (&access.stepBank(), { 600, 500 }), help ("STEP SLIDERS", "", "layer5"));
}

TEST_F (HelpLookupTest, DisplaysAreFoundByTheirAreas)
{
    processor.hostBpm = 120.5;

    struct Case
    {
        int x, y;
        HelpContent expected;
    };

    const auto none = defaultContent();
    const Case cases[] = {
        { 60, 110, help ("RESPONSE", "", "scope") },
        { 59, 110, none },
        { 331, 373, help ("RESPONSE", "", "scope") },
        { 332, 200, none },
        { 1198, 706, help ("VU METER", "", "vu") },
        { 1305, 779, help ("VU METER", "", "vu") },
        { 1306, 779, none },
        { 1154, 22, help ("TEMPO", "120 BPM", "tempo") },
        { 1231, 63, help ("TEMPO", "120 BPM", "tempo") },
        { 1232, 63, none },
        { 700, 780, none },  // bare panel with no help
    };

    for (const auto& c : cases)
        EXPECT_EQ (overPanel (c.x, c.y), c.expected) << c.x << ", " << c.y;

    // The response display itself, wherever the mouse is said to be.
    EXPECT_EQ (at (&access.scope(), { 0, 0 }), help ("RESPONSE", "", "scope"));

    // Halves go to the even neighbour.
    processor.hostBpm = 121.5;
    EXPECT_EQ (overPanel (1160, 40).value, "122 BPM");
}

TEST_F (HelpLookupTest, OffThePanelShowsTheProgramNameAndTheDefaultSentence)
{
    processor.presetName = "Acid Line";
    const HelpContent expected { "ACID LINE", {}, ol::ui::defaultHelpSentence };

    EXPECT_EQ (at (nullptr, { 60, 110 }), expected);
    EXPECT_EQ (at (&outsider, { 60, 110 }), expected);
}
