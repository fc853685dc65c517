#include "editor/Panel.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
void Panel::rollDice()
{
    processor.randomiseLayer (processor.selectedLane.load(), processor.editLayer.load());
}
} // namespace ol::ui
