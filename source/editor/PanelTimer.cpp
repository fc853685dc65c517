#include "editor/Panel.h"
#include "editor/widgets/VuScale.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
void Panel::timerCallback()
{
    refreshStepBankAndMeters();
}

void Panel::refreshStepBankAndMeters()
{
    stepBank.repaintIfChanged();

    if (const auto moved = vuNeedleMove (vuMeter.position, processor.engine.readout.outputLevel.load()))
    {
        vuMeter.position = *moved;
        vuMeter.repaint();
    }

    scope.repaint();
}
} // namespace ol::ui
