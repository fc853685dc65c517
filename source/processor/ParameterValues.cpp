/*
 * Binds each of the 90 parameters to the atomic that holds its current plain value, then copies
 * those values into the engine's snapshot. fetch does all the ID lookups once and stores the
 * pointers. updateEngineParams then only loads through them with relaxed ordering, doing no string
 * work. It therefore must not run before fetch has filled every pointer. The tree stores choices,
 * counts and switches as floats, and they are converted to ints and bools here.
 */
#include "processor/ParameterValues.h"
#include "processor/ParameterLayout.h"

#include <cmath>

void ParameterValues::fetch (juce::AudioProcessorValueTreeState& parameters)
{
    // Each ID must exist in createParameterLayout. The assertion checks this only in debug builds,
    // and whatever pointer is returned is later dereferenced by updateEngineParams.
    auto get = [&parameters] (const juce::String& id)
    {
        auto* value = parameters.getRawParameterValue (id);
        jassert (value != nullptr);
        return value;
    };

    cutoff = get ("cutoff");
    resonance = get ("res");
    drive = get ("drive");
    circuit = get ("circuit");
    typeA = get ("typeA");
    filterBOn = get ("bOn");
    spacing = get ("spacing");
    resonanceB = get ("resB");
    typeB = get ("typeB");
    routing = get ("routing");

    filterAttack = get ("fA");
    filterDecay = get ("fD");
    filterSustain = get ("fS");
    filterRelease = get ("fR");
    filterEnvAmount = get ("fAmt");
    ampAttack = get ("aA");
    ampDecay = get ("aD");
    ampSustain = get ("aS");
    ampRelease = get ("aR");
    vcaDepth = get ("vca");
    accent = get ("accent");
    triggerSource = get ("trigSrc");
    sensitivity = get ("sens");
    follow = get ("follow");

    drift = get ("drift");
    quantize = get ("quant");
    key = get ("key");
    scale = get ("scale");
    mix = get ("mix");
    outputDb = get ("out");

    for (int k = 0; k < 2; ++k)
    {
        lfo[k].rate = get (lfoParamID (k, "Rate"));
        lfo[k].depth = get (lfoParamID (k, "Depth"));
        lfo[k].sync = get (lfoParamID (k, "Sync"));
        lfo[k].shape = get (lfoParamID (k, "Shape"));
        // lfoDestParamID clamps d to 0..5, so the six destination IDs line up only while
        // numModDestinations is at most six.
        for (int d = 0; d < numModDestinations; ++d)
            lfo[k].destinations[d] = get (lfoDestParamID (k, d));
    }

    for (int lane = 0; lane < numEngineLanes; ++lane)
    {
        auto& l = lanes[lane];
        l.destination = get (laneParamID (lane, "dest"));
        l.depth = get (laneParamID (lane, "depth"));
        l.rate = get (laneParamID (lane, "rate"));
        l.steps = get (laneParamID (lane, "steps"));
        l.direction = get (laneParamID (lane, "dir"));
        l.swing = get (laneParamID (lane, "swing"));
        l.smooth = get (laneParamID (lane, "smooth"));
        l.gate = get (laneParamID (lane, "gate"));
        l.triggerFilterEnv = get (laneParamID (lane, "trigF"));
        l.triggerAmpEnv = get (laneParamID (lane, "trigA"));
    }
}

namespace
{
// Relaxed loads order nothing between parameters. A snapshot taken while the host changes several
// values may therefore mix old and new ones.
inline float asFloat (const std::atomic<float>* v) noexcept { return v->load (std::memory_order_relaxed); }
// A choice index is stored as a float, such as 4.0, and rounded back to 4. std::lround turns a
// halfway 2.5 into 3.
inline int asInt (const std::atomic<float>* v) noexcept { return (int) std::lround (asFloat (v)); }
// Bool parameters hold 0 or 1, so the 0.5 threshold reads them as off or on.
inline bool asBool (const std::atomic<float>* v) noexcept { return asFloat (v) > 0.5f; }
} // namespace

// Each call overwrites every field it sets from the current values, so nothing of an earlier
// call's result survives in those fields.
void updateEngineParams (const ParameterValues& v, EngineParams& out) noexcept
{
    out.cutoff = asFloat (v.cutoff);
    out.resonance = asFloat (v.resonance);
    out.drive = asFloat (v.drive);
    out.circuit = asInt (v.circuit);
    out.typeA = asInt (v.typeA);
    out.filterBOn = asBool (v.filterBOn);
    out.spacing = asFloat (v.spacing);
    out.resonanceB = asFloat (v.resonanceB);
    out.typeB = asInt (v.typeB);
    out.routing = asInt (v.routing);

    out.filterAttack = asFloat (v.filterAttack);
    out.filterDecay = asFloat (v.filterDecay);
    out.filterSustain = asFloat (v.filterSustain);
    out.filterRelease = asFloat (v.filterRelease);
    out.filterEnvAmount = asFloat (v.filterEnvAmount);
    out.ampAttack = asFloat (v.ampAttack);
    out.ampDecay = asFloat (v.ampDecay);
    out.ampSustain = asFloat (v.ampSustain);
    out.ampRelease = asFloat (v.ampRelease);
    out.vcaDepth = asFloat (v.vcaDepth);
    out.accent = asFloat (v.accent);
    out.sensitivity = asFloat (v.sensitivity);
    out.follow = asFloat (v.follow);
    out.triggerSource = asInt (v.triggerSource);

    for (int k = 0; k < 2; ++k)
    {
        out.lfo[k].rate = asFloat (v.lfo[k].rate);
        out.lfo[k].depth = asFloat (v.lfo[k].depth);
        out.lfo[k].sync = asBool (v.lfo[k].sync);
        out.lfo[k].shape = asInt (v.lfo[k].shape);
        for (int d = 0; d < numModDestinations; ++d)
            out.lfo[k].destinations[d] = asBool (v.lfo[k].destinations[d]);
    }

    out.drift = asFloat (v.drift);
    out.quantize = asInt (v.quantize);
    out.key = asInt (v.key);
    out.scale = asInt (v.scale);
    out.mix = asFloat (v.mix);
    out.outputDb = asFloat (v.outputDb);

    for (int lane = 0; lane < numEngineLanes; ++lane)
    {
        const auto& l = v.lanes[lane];
        auto& o = out.lanes[lane];
        o.destination = asInt (l.destination);
        o.rate = asInt (l.rate);
        // The step count comes from the 1..32 int parameter, so it arrives already a whole number
        // within that range.
        o.steps = asInt (l.steps);
        o.direction = asInt (l.direction);
        o.depth = asFloat (l.depth);
        o.swing = asFloat (l.swing);
        o.smooth = asFloat (l.smooth);
        o.gate = asFloat (l.gate);
        o.triggerFilterEnv = asBool (l.triggerFilterEnv);
        o.triggerAmpEnv = asBool (l.triggerAmpEnv);
    }
}
