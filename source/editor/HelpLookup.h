#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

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

// Whether the help for the mouse's place may read differently since it was last made, found
// from what helpAt reads without building any text: the component under the mouse and the
// mouse's place, the value of the control that gives the help, the LFO sync switches, the
// edit layer, the step page, the tempo and the program name. A steady tick so makes the
// help again only when one of them moved.
class HelpWatch
{
public:
    explicit HelpWatch (const OrluneProcessor& processor);

    // True on the first call and whenever something the help shows may have changed.
    bool changed (const MousePlace& place, const juce::Component& panel);

private:
    struct Inputs
    {
        const juce::Component* underMouse = nullptr;
        juce::Point<int> position;
        bool onPanel = false;
        const juce::AudioProcessorParameter* parameter = nullptr;
        float value = 0.0f, sync[2] {};
        int editLayer = 0, stepPage = 0, bpm = 0;

        bool operator== (const Inputs& o) const noexcept;
    };

    const OrluneProcessor& processor;
    const std::atomic<float>* sync[2] {};
    Inputs seen;
    juce::String seenPreset;
    bool first = true;
};
} // namespace ol::ui
