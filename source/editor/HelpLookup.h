#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OrluneProcessor;

namespace ol::ui
{
// What the help panel shows: a title, a value and a sentence.
struct HelpContent
{
    juce::String title, value, body;

    bool operator== (const HelpContent& other) const
    {
        return title == other.title && value == other.value && body == other.body;
    }
};

// Where the mouse is, as the panel sees it. The displays that take no clicks (the
// response display, the VU meter, the tempo display) are found by their areas, the step
// bank by its row under the mouse; everything else by its "help" property.
struct MousePlace
{
    const juce::Component* underMouse = nullptr;  // the component under the main mouse
    juce::Point<int> position;                    // the mouse in panel coordinates
};

// The help for the mouse's place on the panel: the program name and the default sentence
// when the mouse is off the panel or over nothing with help.
HelpContent helpAt (const MousePlace& place, const juce::Component& panel, const juce::Component* stepBank,
                    const juce::Component* scope, const OrluneProcessor& processor);
} // namespace ol::ui
