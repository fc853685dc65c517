#pragma once

#include "processor/OrluneProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace editortest
{
// What the host hears from the processor: gesture begins and ends and value changes, by
// parameter ID, in order.
class HostLog : private juce::AudioProcessorListener
{
public:
    explicit HostLog (OrluneProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    // "begin cutoff", "set cutoff", "end cutoff"...; repeated sets collapse into one.
    juce::StringArray events;

    int count (const juce::String& event) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == event ? 1 : 0;
        return n;
    }

    void clear() { events.clear(); }

private:
    OrluneProcessor& processor;

    juce::String idOf (int index) const
    {
        if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]))
            return p->getParameterID();
        return "?";
    }

    void add (const juce::String& event)
    {
        if (! (event.startsWith ("set ") && events.size() > 0 && events[events.size() - 1] == event))
            events.add (event);
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { add ("set " + idOf (index)); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ("begin " + idOf (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add ("end " + idOf (index)); }
};

// Mouse events built by hand, in a component's own coordinates, as JUCE would deliver
// them; no window is needed.
struct Mouse
{
    juce::Component& target;
    juce::Point<float> downAt;
    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier;

    juce::MouseEvent at (juce::Point<float> position, int clicks = 1) const
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &target, &target, now, downAt, now, clicks, position != downAt };
    }

    juce::MouseEvent moved (float dx, float dy) const { return at (downAt + juce::Point<float> (dx, dy)); }
};

inline juce::RangedAudioParameter& param (OrluneProcessor& processor, const juce::String& id)
{
    auto* p = processor.parameters.getParameter (id);
    jassert (p != nullptr);
    return *p;
}
} // namespace editortest
