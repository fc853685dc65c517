#include "editor/ControlTexts.h"
#include "editor/Panel.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
void Panel::setStatus (const juce::String& text)
{
    status.show (text);
    statusControl = nullptr;
}

void Panel::showControlStatus (ParamWidget& widget)
{
    if (widget.getParameter() == nullptr)
        return;

    setStatus (controlTitle (widget) + "  " + valueText (widget, processor.parameters));
    statusControl = &widget;
}

void Panel::refreshControlStatus()
{
    if (auto* widget = statusControl.getComponent(); widget != nullptr && status.isCurrent())
        showControlStatus (*widget);
}

// Leaving a control, or letting go of the step editor: what is left of the message becomes 1.4 s.
void Panel::statusControlLeft()
{
    status.pointerLeft();
}

void Panel::updateHelp()
{
    const auto place = findMouse();
    if (! helpWatch.changed (place, *this))
        return;

    const auto help = helpAt (place, *this, &stepBank, &scope, processor);
    helpPanel.setContent (help.title, help.value, help.body);
}
} // namespace ol::ui
