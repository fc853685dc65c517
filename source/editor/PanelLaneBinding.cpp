#include "editor/Panel.h"
#include "editor/ControlTexts.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

namespace ol::ui
{
void Panel::bindLaneControls()
{
    boundLane = processor.selectedLane.load();

    // A lane the parameter tree does not know leaves the controls unbound.
    for (const auto& binding : laneBindings)
        binding.widget->attach (processor.parameters.getParameter (laneParamID (boundLane, binding.suffix.toRawUTF8())));
}

void Panel::selectLane (int lane)
{
    processor.selectedLane.store (lane);
    bindLaneControls();
    setStatus (laneSummary (processor.parameters, lane));
}
} // namespace ol::ui
