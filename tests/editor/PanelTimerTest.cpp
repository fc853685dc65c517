// The panel's 33 ms tick as a user sees it: lane lamps flashing with the steps and the
// selected lane's lamp held at half, envelope lamps, program number, lane length, tempo
// and program name, the lane controls following a program change or a restored state on
// the next tick, and nothing redrawn that did not change.

#include "EditorTestSupport.h"
#include "PanelFixture.h"
#include "PanelTestAccess.h"
#include "editor/Panel.h"
#include "processor/FactoryPrograms.h"

#include <gtest/gtest.h>

using namespace editortest;
using ol::ui::Panel;
using ol::ui::PanelTestAccess;

namespace
{
class PanelTick : public PanelFixture
{
protected:
    EngineReadout& readout = processor.engine.readout;

    void tick() { panel->timerCallback(); }

    juce::String laneOfControls() const
    {
        auto* p = panel->getLaneBindings()[0].widget->getParameter();
        return p != nullptr ? p->getParameterID().substring (0, 2) : juce::String ("(unbound)");
    }
};
} // namespace

TEST_F (PanelTick, RunsEvery33MillisecondsFromConstruction)
{
    EXPECT_TRUE (panel->isTimerRunning());
    EXPECT_EQ (panel->getTimerInterval(), 33);
}

TEST_F (PanelTick, LaneLampsFlashOnEachStepAndTheSelectedOneStaysAtHalf)
{
    EXPECT_FLOAT_EQ (access.laneLamp (0).getBrightness(), 0.5f) << "lit at half from the first tick";
    EXPECT_FLOAT_EQ (access.laneLamp (1).getBrightness(), 0.0f) << "a counter still at 0 does not flash";

    readout.laneStepCount[1].store (1);
    const float unselected[] = { 0.8f, 0.44f, 0.242f, 0.1331f, 0.0732f, 0.0403f, 0.0403f };
    for (int i = 0; i < 7; ++i)
    {
        tick();
        EXPECT_NEAR (access.laneLamp (1).getBrightness(), unselected[i], 5.0e-5f) << "tick " << i;
    }

    readout.laneStepCount[0].store (7);
    const float selected[] = { 1.0f, 0.55f, 0.5f, 0.5f };
    for (int i = 0; i < 4; ++i)
    {
        tick();
        EXPECT_FLOAT_EQ (access.laneLamp (0).getBrightness(), selected[i]) << "tick " << i;
    }

    // Every step lights the lamp again, ratchet repeats included.
    readout.laneStepCount[3].store (1);
    tick();
    readout.laneStepCount[3].store (2);
    tick();
    EXPECT_FLOAT_EQ (access.laneLamp (3).getBrightness(), 0.8f);

    // Once lane 2 is selected, its lamp holds at half and lane 1's flashes as the others do.
    panel->selectLane (1);
    readout.laneStepCount[0].store (8);
    tick();
    EXPECT_FLOAT_EQ (access.laneLamp (1).getBrightness(), 0.5f);
    EXPECT_FLOAT_EQ (access.laneLamp (0).getBrightness(), 0.8f);
}

TEST_F (PanelTick, EnvelopeLampsFollowTheEnvelopesDownToDark)
{
    const struct { float level, shown; } steps[] = {
        { 0.7f, 0.7f }, { 0.71f, 0.7f }, { 0.015f, 0.015f }, { 0.0f, 0.0f }, { 1.4f, 1.0f },
    };
    for (const auto& s : steps)
    {
        readout.filterEnvLevel.store (s.level);
        readout.ampEnvLevel.store (s.level * 0.5f);
        tick();
        EXPECT_FLOAT_EQ (access.filterEnvLamp().getBrightness(), s.shown) << s.level;
    }
    EXPECT_FLOAT_EQ (access.ampEnvLamp().getBrightness(), 0.7f);
}

TEST_F (PanelTick, DisplaysShowProgramNumberLaneLengthAndTempo)
{
    EXPECT_EQ (access.programDisplay().getValue(), 1) << "Init is program 1";
    processor.applyPreset (36);
    tick();
    EXPECT_EQ (access.programDisplay().getValue(), 37);
    EXPECT_EQ (access.tapeLabel().getText(), factoryPrograms()[36].name);
    processor.presetIndex = -1;
    processor.presetName = "My Own";
    tick();
    EXPECT_EQ (access.programDisplay().getValue(), -1) << "a user preset blanks the number";
    EXPECT_EQ (access.tapeLabel().getText(), "My Own");

    param (processor, "l1_steps").setValueNotifyingHost (param (processor, "l1_steps").convertTo0to1 (12.0f));
    param (processor, "l2_steps").setValueNotifyingHost (param (processor, "l2_steps").convertTo0to1 (5.0f));
    tick();
    EXPECT_EQ (access.laneStepsDisplay().getValue(), 12);
    panel->selectLane (1);
    tick();
    EXPECT_EQ (access.laneStepsDisplay().getValue(), 5) << "the selected lane's length";

    const struct { double bpm; int shown; } tempos[] = { { 120.5, 120 }, { 121.5, 122 }, { 89.6, 90 }, { 300.0, 300 } };
    for (const auto& t : tempos)
    {
        processor.hostBpm.store (t.bpm);
        tick();
        EXPECT_EQ (access.tempoDisplay().getValue(), t.shown) << t.bpm;
    }
}

TEST_F (PanelTick, AProgramChangeOrARestoredStateRebindsOnTheNextTick)
{
    panel->selectLane (2);
    ASSERT_EQ (laneOfControls(), "l3");

    // A program selects lane 1 again; the controls follow on the next tick.
    processor.applyPreset (4);
    EXPECT_EQ (laneOfControls(), "l3") << "not before the tick";
    tick();
    EXPECT_EQ (laneOfControls(), "l1");
    EXPECT_EQ (panel->getBoundLane(), 0);

    // With lane 1 already selected a program still redraws the controls no parameter
    // tells: the EDIT selector shows the first layer again, the page switch page 1.
    auto& edit = *panel->getControls().back();
    auto& editRepaints = RepaintCounter::install (edit);
    auto& pageRepaints = RepaintCounter::install (panel->getPageToggle());
    auto& shapeRepaints = RepaintCounter::install (access.shapeWindow (0));
    processor.editLayer.store (3);
    processor.stepPage.store (1);
    processor.applyPreset (9);
    EXPECT_EQ (processor.editLayer.load(), 0);
    tick();
    EXPECT_GT (editRepaints.count, 0);
    EXPECT_GT (pageRepaints.count, 0);
    EXPECT_GT (shapeRepaints.count, 0);

    // A host restoring a project saved with lane 4 selected.
    OrluneProcessor saved;
    saved.selectedLane.store (3);
    juce::MemoryBlock state;
    saved.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    tick();
    EXPECT_EQ (laneOfControls(), "l4");
    EXPECT_EQ (access.directionWindow().getParameter()->getParameterID(), "l4_dir");
}

TEST_F (PanelTick, ATickRedrawsOnlyWhatChanged)
{
    std::vector<std::pair<juce::Component*, RepaintCounter*>> counted;
    for (auto* c : access.furnitureInZOrder())
        counted.emplace_back (c, &RepaintCounter::install (*c));
    for (auto& c : panel->getControls())
        counted.emplace_back (c.get(), &RepaintCounter::install (*c));

    const auto repainted = [&]
    {
        std::vector<juce::Component*> which;
        for (auto& [c, counter] : counted)
        {
            if (counter->count > 0)
                which.push_back (c);
            counter->count = 0;
        }
        return which;
    };

    // The VU needle comes to rest first.
    for (int i = 0; i < 30; ++i)
        tick();
    repainted();
    const std::vector<juce::Component*> none;

    tick();
    EXPECT_EQ (repainted(), none) << "nothing changed, nothing redrawn";

    processor.hostBpm.store (120.4);
    tick();
    EXPECT_EQ (repainted(), none) << "the tempo shown did not change";

    readout.cutoffNoteA.store (readout.cutoffNoteA.load() + 5.0f);
    tick();
    EXPECT_EQ (repainted(), std::vector<juce::Component*> { &access.scope() }) << "the filter moved: its curve";

    processor.hostBpm.store (133.0);
    param (processor, "lfo1_res").setValueNotifyingHost (1.0f);
    readout.ampEnvLevel.store (0.6f);
    tick();
    const std::vector<juce::Component*> expected { &access.ampEnvLamp(), &access.destWindow (0), &access.tempoDisplay() };
    EXPECT_EQ (repainted(), expected);
    EXPECT_EQ (access.destWindow (0).getText(), "CUT RES") << "a host's switch change shows within a tick";
}
