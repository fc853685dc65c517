#include "editor/Panel.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
void Panel::rollDice()
{
    processor.randomiseLayer (processor.selectedLane.load(), processor.editLayer.load());
    hostNotice.stateEdited();

    // Read again: the message names what the selections are now.
    setStatus ("DICE  LANE " + juce::String (processor.selectedLane.load() + 1) + " "
               + layerName (processor.editLayer.load()));
}
} // namespace ol::ui
