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
    // Every tick the panel is shown: where the curve, the readout or the footer moved. Hidden,
    // the display has nothing to draw; the tick that shows the panel again reads it afresh.
    if (! hiddenOffScreen)
        scope.repaintIfChanged();
    hostNotice.flush();
}

// A host may keep a closed editor and only hide its window. The panel then goes invisible,
// which drops every repaint its widgets ask for, while the rest of the tick keeps the
// flashes, the needle, the bindings and the texts going, so that the panel is up to date
// the moment it is shown again.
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
        setVisible (true);
    }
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
