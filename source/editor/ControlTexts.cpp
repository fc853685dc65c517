/*
 * Builds the status-line and help-panel texts from the processor's parameters. Lane summaries read
 * three raw values per lane through truncatedRawValue, so each reading can index the destination
 * and rate name lists without leaving them. laneSummary looks the parameters up on every call.
 * LaneSummaries fetches the pointers once and rebuilds its stored string only when the lane or a
 * reading changes. controlTitle and valueText work from the widget's bound parameter, and an LFO
 * rate's text is rewritten according to its sync switch.
 */
#include "editor/ControlTexts.h"
#include "editor/HelpTexts.h"
#include "engine/Pattern.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

#include <cmath>

namespace ol::ui
{
int truncatedRawValue (const std::atomic<float>* raw, int lowest, int highest) noexcept
{
    // A missing parameter reads as 0, and the clamp below then lifts it to lowest: a missing steps
    // value becomes 1.
    const float v = raw != nullptr ? raw->load() : 0.0f;
    if (! std::isfinite (v))
        return lowest;

    // The jmax guards an empty name list, where highest is -1: the range collapses to lowest.
    // Example: 3.9 in 0..5 truncates to 3, and -0.7 truncates to 0.
    return (int) juce::jlimit ((float) lowest, (float) juce::jmax (lowest, highest), std::trunc (v));
}

namespace
{
struct LaneReading
{
    int destination, steps, rate;
};

LaneReading readLane (const std::atomic<float>* dest, const std::atomic<float>* steps, const std::atomic<float>* rate)
{
    return { truncatedRawValue (dest, 0, laneDestinationNames().size() - 1), truncatedRawValue (steps, 1, numSteps),
             truncatedRawValue (rate, 0, stepRateNames().size() - 1) };
}

juce::String summaryText (int lane, const LaneReading& r)
{
    return "LANE " + juce::String (lane + 1) + " > " + laneDestinationNames()[r.destination].toUpperCase() + "  "
           + juce::String (r.steps) + " x " + stepRateNames()[r.rate];
}
} // namespace

juce::String laneSummary (const juce::AudioProcessorValueTreeState& parameters, int lane)
{
    lane = juce::jlimit (0, numLanes - 1, lane);
    auto raw = [&] (const char* suffix) { return parameters.getRawParameterValue (laneParamID (lane, suffix)); };
    return summaryText (lane, readLane (raw ("dest"), raw ("steps"), raw ("rate")));
}

LaneSummaries::LaneSummaries (const juce::AudioProcessorValueTreeState& parameters)
{
    for (int lane = 0; lane < numLanes; ++lane)
    {
        lanes[lane].dest = parameters.getRawParameterValue (laneParamID (lane, "dest"));
        lanes[lane].steps = parameters.getRawParameterValue (laneParamID (lane, "steps"));
        lanes[lane].rate = parameters.getRawParameterValue (laneParamID (lane, "rate"));
    }
}

LaneSummaries::LaneSummaries (const OrluneProcessor& processor) : LaneSummaries (processor.parameters) {}

const juce::String& LaneSummaries::of (int lane)
{
    lane = juce::jlimit (0, numLanes - 1, lane);
    const auto& l = lanes[lane];
    const auto r = readLane (l.dest, l.steps, l.rate);
    const Shown now { lane, r.destination, r.steps, r.rate };
    // The lane is part of the comparison because the text names it, so two lanes with equal
    // readings still get their own text. shown starts at -1, so the first call always builds.
    if (! (now == shown))
    {
        shown = now;
        text = summaryText (lane, r);
    }
    return text;
}

const std::atomic<float>* LaneSummaries::stepsOf (int lane) const noexcept
{
    return lane >= 0 && lane < numLanes ? lanes[lane].steps : nullptr;
}

juce::String controlTitle (const ParamWidget& widget)
{
    // Lane parameters are "l", the lane number, "_" and a suffix: "l3_dir".
    if (const auto* p = widget.getParameter())
    {
        const auto id = p->getParameterID();
        // Only id[1] is taken as the lane number, so just a single character is printed after
        // "LANE".
        if (id.length() >= 3 && id[0] == 'l' && id[2] == '_')
            return "LANE " + juce::String::charToString (id[1]) + " " + widget.caption;
    }

    return widget.caption;
}

juce::String lfoRateText (float v, bool synced)
{
    v = std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;

    if (synced)
    {
        const auto& names = lfoSyncNames();
        // The 0..1 value is mapped onto indices 0 to 9. For example, 0.5 gives 4.5, and lround
        // rounds that away from zero to index 5. The clamp keeps a shorter list in range.
        return names[juce::jlimit (0, names.size() - 1, (int) std::lround (9.0f * v))];
    }

    // Exponential from 0.03 Hz at 0 to 30 Hz at 1. For example, v = 0.5 gives 0.03 x 31.6, about
    // 0.95 Hz.
    const float hz = 0.03f * std::pow (1000.0f, v);
    return juce::String ((double) hz, 2) + " Hz";
}

juce::String valueText (const ParamWidget& widget, const juce::AudioProcessorValueTreeState& parameters)
{
    const auto* p = widget.getParameter();
    if (p == nullptr)
        return {};

    auto text = p->getCurrentValueAsText();

    for (int lfo = 0; lfo < 2; ++lfo)
    {
        if (p->getParameterID() == lfoParamID (lfo, "Rate"))
        {
            const auto* sync = parameters.getRawParameterValue (lfoParamID (lfo, "Sync"));
            // Passes the normalised getValue rather than the raw value, because lfoRateText works
            // on 0..1.
            text = lfoRateText (p->getValue(), sync != nullptr && sync->load() > 0.5f);
        }
    }

    return text.toUpperCase();
}
} // namespace ol::ui
