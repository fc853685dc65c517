// The status line and the help window on the panel, as the user meets them: what hovering,
// turning, choosing, leaving and the step editor report, how long it stays, the lane
// summary in between, and the help for whatever lies under the mouse. The clock and the
// mouse are the test's.

#include "EditorTestSupport.h"
#include "PanelFixture.h"
#include "PanelTestAccess.h"
#include "editor/ControlTexts.h"
#include "editor/HelpTexts.h"
#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

using namespace editortest;
using ol::ui::PanelTestAccess;
using ol::ui::ParamWidget;

namespace
{
class PanelStatusTest : public PanelFixture
{
protected:
    juce::uint32 now = 100000;

    void SetUp() override
    {
        panel->stopTimer();  // the test ticks
        access.statusLine().clock = [this] { return now; };
    }

    const juce::String& statusText() const { return access.scope().footerText; }

    // One tick at a time after the last.
    juce::String tickAt (juce::uint32 time)
    {
        now = time;
        panel->timerCallback();
        return statusText();
    }

    ParamWidget& control (const juce::String& id)
    {
        auto* c = access.control (id);
        EXPECT_NE (c, nullptr) << id;
        return c != nullptr ? *c : *panel->getControls().front();
    }

    static void enter (juce::Component& c) { c.mouseEnter (Mouse { c, {} }.at ({})); }
    static void leave (juce::Component& c) { c.mouseExit (Mouse { c, {} }.at ({})); }

    juce::String summary (int lane) const { return ol::ui::laneSummary (processor.parameters, lane); }
};
} // namespace

TEST_F (PanelStatusTest, TheFirstTextIsTheSelectedLanesSummary)
{
    OrluneProcessor p;
    p.selectedLane = 2;
    ol::ui::Panel fresh (p);
    EXPECT_EQ (PanelTestAccess { fresh }.scope().footerText, ol::ui::laneSummary (p.parameters, 2));
    EXPECT_TRUE (PanelTestAccess { fresh }.scope().footerText.startsWith ("LANE 3 > "));
}

TEST_F (PanelStatusTest, HoveringAControlShowsItsTitleAndValueForTwoPointTwoSeconds)
{
    auto& rate = control ("lfoRate");
    param (processor, "lfoSync").setValueNotifyingHost (1.0f);
    param (processor, "lfoRate").setValueNotifyingHost (0.5f);

    enter (rate);
    EXPECT_EQ (statusText(), "LFO 1 RATE  1/8");

    // The mouse rests on the knob: the message still runs out and the summary returns.
    EXPECT_EQ (tickAt (now + 2200), "LFO 1 RATE  1/8");
    EXPECT_EQ (tickAt (now + 1), summary (0));
}

TEST_F (PanelStatusTest, AChangedValueIsReportedWithItsNewText)
{
    auto& drive = control ("drive");
    drive.setNormalised (0.4f);
    EXPECT_EQ (statusText(), "DRIVE  " + param (processor, "drive").getCurrentValueAsText().toUpperCase());

    processor.selectedLane = 1;
    panel->bindLaneControls();
    control ("laneRate").setIndex (0);
    EXPECT_EQ (statusText(), "LANE 2 RATE  1 BAR");
}

TEST_F (PanelStatusTest, LeavingAControlGivesOnePointFourSecondsFromTheMomentOfLeaving)
{
    struct Case
    {
        const char* control;
        juce::uint32 leftAfter;
    };

    // Two seconds in, leaving lengthens the message; the EDIT selector leaves like the rest.
    for (const auto& c : { Case { "cutoff", 2000 }, Case { "cutoff", 100 }, Case { "edit", 2000 } })
    {
        auto& w = control (c.control);
        const juce::uint32 shown = now;
        enter (w);
        w.setIndex (2);  // something to read for the EDIT selector
        const auto message = statusText();

        tickAt (shown + c.leftAfter);
        leave (w);
        const juce::uint32 end = shown + c.leftAfter + 1400;
        EXPECT_EQ (tickAt (end), message) << c.control << " " << c.leftAfter;
        EXPECT_EQ (tickAt (end + 1), summary (0)) << c.control << " " << c.leftAfter;
        now = end + 5000;
    }
}

TEST_F (PanelStatusTest, LeavingAChoiceWindowKeepsTheFullLife)
{
    auto& shape = access.shapeWindow (1);
    enter (shape);
    EXPECT_EQ (statusText(), "LFO 2 SHAPE  " + param (processor, "lfo2Shape").getCurrentValueAsText().toUpperCase());

    const auto message = statusText();
    tickAt (now + 100);
    leave (shape);
    EXPECT_EQ (tickAt (now + 2100), message);
    EXPECT_EQ (tickAt (now + 1), summary (0));
}

TEST_F (PanelStatusTest, TheSelectionsReportThemselves)
{
    struct Case
    {
        std::function<void()> act;
        const char* expected;
    };

    const Case cases[] = {
        { [this] { panel->getPageToggle().setIndex (1); }, "PAGE  STEPS 1-16" },
        { [this] { panel->getPageToggle().setIndex (0); }, "PAGE  STEPS 17-32" },
        { [this] { control ("edit").setIndex (4); }, "EDIT  VELOCITY" },
        { [this] { control ("edit").setIndex (0); }, "EDIT  VALUE" },
    };

    for (const auto& c : cases)
    {
        c.act();
        EXPECT_EQ (statusText(), c.expected);
        EXPECT_EQ (tickAt (now + 2200), c.expected);
        tickAt (now + 1);
    }
}

TEST_F (PanelStatusTest, ALaneKeyShowsThatLanesSummary)
{
    access.laneKey (2).mouseDown (Mouse { access.laneKey (2), {} }.at ({}));
    EXPECT_EQ (processor.selectedLane.load(), 2);
    EXPECT_EQ (statusText(), summary (2));

    // The summary follows the lane: its length changed shows on the next tick.
    auto& steps = param (processor, "l3_steps");
    steps.setValueNotifyingHost (steps.convertTo0to1 (12.0f));
    EXPECT_TRUE (tickAt (now + 2201).contains ("  12 x "));
}

TEST_F (PanelStatusTest, StepEditorReportsLastOnePointFourSecondsAfterTheRelease)
{
    auto& bank = access.stepBank();
    const auto b = ol::ui::stepBankBox;
    const juce::Point<float> key5 ((float) (ol::ui::stepColumnX (4) - b.x), (float) (ol::ui::stepKeyY - b.y));
    const Mouse mouse { bank, key5 };

    bank.mouseDown (mouse.at (key5));
    EXPECT_EQ (statusText(), "STEP 05 OFF");
    tickAt (now + 1000);
    bank.mouseUp (mouse.at (key5));
    EXPECT_EQ (tickAt (now + 1400), "STEP 05 OFF");
    EXPECT_EQ (tickAt (now + 1), summary (0));
}

TEST_F (PanelStatusTest, TheHelpWindowExplainsWhatIsUnderTheMouseEveryTick)
{
    auto& help = access.helpPanel();

    access.placeMouse (&access.nextKey(), { 750, 40 });
    tickAt (now);
    EXPECT_EQ (help.getTitle(), "PROGRAM NEXT");
    EXPECT_EQ (help.getBody(), ol::ui::helpText ("next"));

    auto& cutoff = control ("cutoff");
    access.placeMouse (&cutoff, { 448, 226 });
    tickAt (now);
    EXPECT_EQ (help.getTitle(), "CUTOFF");
    EXPECT_EQ (help.getValue(), param (processor, "cutoff").getCurrentValueAsText().toUpperCase());

    // The value follows the knob while the mouse stays.
    cutoff.setNormalised (0.9f);
    tickAt (now);
    EXPECT_EQ (help.getValue(), param (processor, "cutoff").getCurrentValueAsText().toUpperCase());

    // The step editor, found as the component under the mouse, by its row.
    processor.editLayer = 3;
    access.placeMouse (&access.stepBank(), { 600, 662 });
    tickAt (now);
    EXPECT_EQ (help.getTitle(), "STEP SLIDERS");
    EXPECT_EQ (help.getBody(), ol::ui::helpText ("layer3"));

    // Over the help window itself, which takes no clicks, the panel lies under the mouse.
    access.placeMouse (panel.get(), { 900, 40 });
    tickAt (now);
    EXPECT_EQ (help.getTitle(), "INIT");
    EXPECT_EQ (help.getBody(), ol::ui::defaultHelpSentence);
}

TEST_F (PanelStatusTest, WithTheMouseOffTheEditorTheHelpShowsTheProgram)
{
    // The panel's own mouse: the desktop's, which is over no window of this test.
    ol::ui::Panel fresh (processor);
    const auto& help = PanelTestAccess { fresh }.helpPanel();
    EXPECT_EQ (help.getTitle(), "INIT");
    EXPECT_EQ (help.getValue(), "");
    EXPECT_EQ (help.getBody(), ol::ui::defaultHelpSentence);
}
