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
    ~ChoiceWindow() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    // The text the window shows: the value text upper-cased, empty when unbound.
    juce::String displayText() const;

    // The menu a click opens: item i + 1 for choice i, in the choices' own case.
    juce::PopupMenu buildMenu() const;

    // A menu result: the choice with id r, or nothing for a dismissed menu (0). A menu that
    // the second click of a double-click closed resets the parameter instead.
    void menuItemChosen (int result);

private:
    // The first click of a double-click opens the menu at once, and the menu then takes
    // the second press for itself (it closes on it, and the window never hears of it). The
    // framework still shows such a press to the desktop's mouse listeners, so while the menu
    // is open one of them watches for a press on this window that completes a double-click.
    class SecondClickWatch : public juce::MouseListener
    {
    public:
        explicit SecondClickWatch (ChoiceWindow& w) : window (w) {}
        void mouseDown (const juce::MouseEvent&) override;

    private:
        ChoiceWindow& window;
    };

    float wheelAccumulator = 0.0f;
    SecondClickWatch secondClickWatch { *this };
    bool watching = false;
    bool resetWhenMenuCloses = false;

    void stopWatching();
};
} // namespace ol::ui
