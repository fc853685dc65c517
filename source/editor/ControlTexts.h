#pragma once

#include "editor/widgets/ParamWidget.h"
#include "engine/Pattern.h"

#include <juce_audio_processors/juce_audio_processors.h>

class OrluneProcessor;

// The texts the status line and the help panel show for the lanes and the controls.
namespace ol::ui
{
// "LANE 1 > CUTOFF  16 x 1/16": the lane's destination, length and step rate, the rate
// spelled as its list spells it ("1 bar").
juce::String laneSummary (const juce::AudioProcessorValueTreeState& parameters, int lane);

// The lane summary as a steady tick wants it: the lanes' parameters looked up once, the
// text built again only when the lane or what it says changed.
class LaneSummaries
{
public:
    explicit LaneSummaries (const juce::AudioProcessorValueTreeState& parameters);
    explicit LaneSummaries (const OrluneProcessor& processor);

    // Out-of-range lanes are held to the nearest lane, as laneSummary does.
    const juce::String& of (int lane);

    // The lane's "steps" parameter, or null.
    const std::atomic<float>* stepsOf (int lane) const noexcept;

private:
    struct Lane
    {
        const std::atomic<float>* dest = nullptr;
        const std::atomic<float>* steps = nullptr;
        const std::atomic<float>* rate = nullptr;
    } lanes[numLanes];

    struct Shown
    {
        int lane = -1, destination = -1, steps = -1, rate = -1;
        bool operator== (const Shown& o) const noexcept
        {
            return lane == o.lane && destination == o.destination && steps == o.steps && rate == o.rate;
        }
    } shown;
    juce::String text;
};

// The widget's caption, with "LANE n " before it when it shows a lane parameter.
juce::String controlTitle (const ParamWidget& widget);

// The bound parameter's current text, upper-cased; the LFO rates read as note values or
// hertz by their sync switch. Empty for an unbound widget.
juce::String valueText (const ParamWidget& widget, const juce::AudioProcessorValueTreeState& parameters);

// "1/8" or "0.95 Hz": an LFO rate at normalised value v, synced or free.
juce::String lfoRateText (float v, bool synced);

// A raw parameter value truncated toward zero and held to lowest..highest, whatever it
// holds (no parameter, out of range, not a number), so it can index a list safely.
int truncatedRawValue (const std::atomic<float>* raw, int lowest, int highest) noexcept;
} // namespace ol::ui
