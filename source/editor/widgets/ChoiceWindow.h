#pragma once

#include "editor/widgets/ParamWidget.h"

namespace ol::ui
{
// An LCD window showing a choice parameter's value in upper case. A click opens a menu
// of every choice with the current one ticked; a choice, a wheel step and a double-click
// reset are each one complete gesture.
class ChoiceWindow : public ParamWidget
{
public:
    ChoiceWindow();
    ~ChoiceWindow() override = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    // The text the window shows: the value text upper-cased, empty when unbound.
    juce::String displayText() const;

    // The menu a click opens: item i + 1 for choice i, in the choices' own case.
    juce::PopupMenu buildMenu() const;

    // A menu result: the choice with id r, or nothing for a dismissed menu (0).
    void menuItemChosen (int result);

private:
    float wheelAccumulator = 0.0f;
};
} // namespace ol::ui
