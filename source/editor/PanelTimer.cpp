#include "editor/Panel.h"
#include "editor/ControlTexts.h"
#include "editor/PanelReadouts.h"
#include "editor/WindowOnScreen.h"
#include "editor/widgets/VuScale.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

namespace ol::ui
{
void Panel::timerCallback()
{
    followWindow();
    // Out of sight, a tick only watches for the window's return and passes edits on to
    // the host; everything else is brought up to date by the tick that shows the panel.
    if (hiddenOffScreen)
    {
        hostNotice.flush();
        return;
    }

    rebindIfLaneOrStateChanged();

    const int selected = processor.selectedLane.load();
    updateLamps (selected);
    updateDisplays (selected);
    tapeLabel.setText (processor.presetName);

    // Rewritten every tick while no message is current, so it follows the lane's settings.
    if (! status.isCurrent())
        status.showFallback (laneSummaries.of (selected));

    for (auto& window : destWindows)
        window.refresh();

    updateHelp();

    stepBank.repaintIfChanged();
    moveVuNeedle();
    // Where the curve, the readout or the footer moved.
    scope.repaintIfChanged();
    hostNotice.flush();
}

// A host may keep a closed editor and only hide its window. The panel then goes invisible,
// which drops every repaint its widgets ask for, and ticks a few times a second only to
// see the window come back (an embedding host that unmaps its window tells the framework
// nothing). Shown again, it ticks at the full rate, and the tick that shows it brings
// bindings, lamps, displays and texts up to date before the whole panel is drawn.
void Panel::followWindow()
{
    const bool onScreen = windowOnScreen (*this);
    if (! onScreen && isVisible())
    {
        hiddenOffScreen = true;
        setVisible (false);
    }
    else if (onScreen && hiddenOffScreen)
    {
        hiddenOffScreen = false;
        skipWhatPassedUnseen();
        setVisible (true);
    }

    const int interval = hiddenOffScreen ? hiddenTickMs : shownTickMs;
    if (getTimerInterval() != interval)
        startTimer (interval);
}

void Panel::parentHierarchyChanged()
{
    if (hiddenOffScreen)
        startTimer (1);
}

// Steps played while out of sight are not flashed late: the lane lamps start from dark,
// and the needle stands where the level has it instead of swinging there from where it
// was left.
void Panel::skipWhatPassedUnseen()
{
    const auto& readout = processor.engine.readout;
    for (int lane = 0; lane < numLaneKeys; ++lane)
    {
        seenStepCount[lane] = readout.laneStepCount[lane].load (std::memory_order_relaxed);
        laneFlash[lane] = 0.0f;
    }
    vuMeter.position = vuNeedleTarget (readout.outputLevel.load());
}

// The needle eases towards the output level: fast up, slower down, redrawn only when it
// moved visibly.
void Panel::moveVuNeedle()
{
    if (const auto moved = vuNeedleMove (vuMeter.position, processor.engine.readout.outputLevel.load()))
    {
        vuMeter.position = *moved;
        vuMeter.repaint();
    }
}

// A program change, a restored state or a loaded preset moves the change counter and may
// move the selected lane: the lane controls follow, and the controls no parameter tells
// (the EDIT selector, the page switch) are redrawn with the rest.
void Panel::rebindIfLaneOrStateChanged()
{
    const int changeCount = processor.stateChangeCount.load();
    if (processor.selectedLane.load() == boundLane && changeCount == seenChangeCount)
        return;

    seenChangeCount = changeCount;
    bindLaneControls();

    for (auto& control : controls)
        control->repaint();
    for (auto* window : { &shapeWindows[0], &shapeWindows[1], &keyWindow, &scaleWindow, &directionWindow })
        window->repaint();
    pageToggle->repaint();
}

void Panel::updateLamps (int selected)
{
    const auto& readout = processor.engine.readout;

    for (int lane = 0; lane < numLaneKeys; ++lane)
    {
        const int count = readout.laneStepCount[lane].load (std::memory_order_relaxed);
        const bool stepped = count != seenStepCount[lane];
        seenStepCount[lane] = count;
        laneFlash[lane] = readouts::nextLaneFlash (laneFlash[lane], stepped);
        laneLamps[(size_t) lane]->setBrightness (readouts::laneLampBrightness (laneFlash[lane], lane == selected));
    }

    filterEnvLamp.setBrightness (readout.filterEnvLevel.load (std::memory_order_relaxed));
    ampEnvLamp.setBrightness (readout.ampEnvLevel.load (std::memory_order_relaxed));
}

void Panel::updateDisplays (int selected)
{
    programDisplay.setValue (readouts::programNumber (processor.presetIndex));

    const auto* steps = laneSummaries.stepsOf (selected);
    laneStepsDisplay.setValue (steps != nullptr ? truncatedRawValue (steps, 1, numSteps) : -1);

    tempoDisplay.setValue (juce::roundToInt (processor.hostBpm.load()));
}
} // namespace ol::ui
