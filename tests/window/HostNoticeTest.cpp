// The host hears that the plug-in's state changed when the user edits the pattern or the
// program on the panel, and not when the user only moves the view or the host restores.

#include "HostedEditor.h"

namespace
{
// What the hosting side of JUCE reports of the plug-in: state changes no parameter shows.
class StateChanges : public juce::AudioProcessorListener
{
public:
    int notices = 0;
    bool allOnMessageThread = true;

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (! details.nonParameterStateChanged)
            return;
        ++notices;
        allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
};

class HostNotice : public HostedEditor
{
protected:
    void SetUp() override
    {
        HostedEditor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        host->plugin().addListener (&changes);
    }

    void TearDown() override
    {
        if (host != nullptr)
            host->plugin().removeListener (&changes);
        HostedEditor::TearDown();
    }

    // Long enough for the panel's timer to pass on anything pending.
    static void letTicksPass() { testsupport::RealInput::pump (250); }

    juce::Point<int> stepSlider (int column, float value) const
    {
        using namespace ol::ui;
        return onScreen ({ stepColumnX (column), stepSliderTop + juce::roundToInt ((1.0f - value) * (float) stepSliderTravel) });
    }

    StateChanges changes;
};

} // namespace

TEST_F (HostNotice, PatternEditsOnThePanelAreTold)
{
    using namespace ol::ui;

    struct Case
    {
        const char* what;
        std::function<void()> act;
    };

    const Case cases[] = {
        { "a click on a step slider", [this] { input.click (stepSlider (3, 0.2f)); } },
        { "a step key", [this] { input.click (onScreen ({ stepColumnX (5), stepKeyY })); } },
        { "DICE", [this] { input.click (centreOf (diceKeyBox)); } },
        { "the next program key", [this] { input.click (centreOf (nextKeyBox)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        letTicksPass();
        changes.notices = 0;
        c.act();
        letTicksPass();
        EXPECT_EQ (changes.notices, 1);
    }
    EXPECT_TRUE (changes.allOnMessageThread);
}

TEST_F (HostNotice, ADragTellsTheHostAtMostOncePerTick)
{
    letTicksPass();
    changes.notices = 0;

    // Many moves within a few ticks, each writing steps.
    input.settleMs = 2;
    const auto start = juce::Time::getMillisecondCounter();
    input.drag (stepSlider (0, 0.9f), stepSlider (15, 0.1f), 40);
    const auto took = juce::Time::getMillisecondCounter() - start;
    input.settleMs = 60;
    letTicksPass();

    EXPECT_GE (changes.notices, 1);
    EXPECT_LE (changes.notices, (int) (took + 250) / 33 + 2) << "the drag took " << (int) took << " ms";
}

TEST_F (HostNotice, MovingTheViewOrRestoringTellsNothing)
{
    using namespace ol::ui;
    const auto state = host->getState();
    letTicksPass();
    changes.notices = 0;

    input.click (centreOf (laneKeyBox (2)));  // lane 3
    input.click (centreOf (pageToggleBox));   // steps 17-32
    for (const auto& control : controlTable)
        if (juce::String (control.id) == "edit")
        {
            const auto at = onScreen ({ control.x, control.y });
            input.drag (at, at - juce::Point<int> (0, 32));  // two layers on
        }
    letTicksPass();

    // The clicks did move the view: the state the host would save says so.
    const auto selections = orlune::host::pluginStateXml (host->getState());
    ASSERT_NE (selections, nullptr);
    EXPECT_EQ (selections->getIntAttribute ("selLane"), 2);
    EXPECT_EQ (selections->getIntAttribute ("page"), 1);
    EXPECT_EQ (selections->getIntAttribute ("layer"), 2);

    ASSERT_TRUE (host->setState (state));
    letTicksPass();

    EXPECT_EQ (changes.notices, 0);
}
