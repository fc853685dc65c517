#pragma once

#include "engine/EngineEnums.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

class OrluneProcessor;

namespace ol::ui
{
// The six short destination names in destination order: "CUT", "SPC", "RES", "DRV",
// "LVL", "PAN".
const juce::StringArray& lfoDestShortNames();

// What a destination window says for the switches that are on: "NONE", the one
// destination's full name, or the short names of several joined by blanks.
juce::String destinationTextFor (const std::array<bool, numModDestinations>& on);

// An LCD window showing where one LFO goes. A click opens a menu of the six destination
// switches; each choice toggles one switch as a complete gesture and reopens the menu,
// so several can be switched in a row until the user dismisses it.
class DestWindow : public juce::Component
{
public:
    DestWindow (OrluneProcessor& owner, int lfoIndex);
    ~DestWindow() override = default;

    juce::String destinationText() const;

    // Takes up the switches' current state; repaints only when the text changed.
    void refresh();
    const juce::String& getText() const noexcept { return text; }

    // The menu a click opens: a header, then the six destinations with the ones on ticked.
    juce::PopupMenu buildMenu() const;
    void showMenu();

    // A menu result: toggles destination r - 1 and reopens; a dismissed menu (0) closes.
    void menuItemChosen (int result);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    OrluneProcessor& processor;
    int lfo;
    juce::String text;

    // The six switches, looked up once; which of them were on when the text was made.
    std::array<const std::atomic<float>*, numModDestinations> switches {};
    int shownSwitches = -1;

    int switchesOn() const;
    bool isOn (int destination) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DestWindow)
};
} // namespace ol::ui
