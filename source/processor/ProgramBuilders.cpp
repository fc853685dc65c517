/*
 * Turns a factory program's short lists into settings. Parameters go out as plain values through
 * the target's setParameter, while layers and step flags are written straight into the lanes of
 * target.pattern, which must be set before any pattern call. entryForStep repeats every list over
 * the steps, so a short list tiles the whole pattern.
 */
#include "processor/ProgramBuilders.h"

#include "processor/ParameterLayout.h"
#include "engine/Pattern.h"

#include <algorithm>
#include <cstring>

namespace
{
// The list wraps round: for {a, b, c}, step 4 takes index 4 % 3 = 1, so it gives b.
template <typename T>
T entryForStep (std::initializer_list<T> list, int step) noexcept
{
    jassert (list.size() > 0);
    return list.begin()[(size_t) step % list.size()];
}

PatternLane& laneOf (ol::PresetTarget& target, int lane) noexcept
{
    jassert (target.pattern != nullptr && lane >= 0 && lane < numLanes);
    return target.pattern->lanes[lane];
}
} // namespace

void setLane (ol::PresetTarget& target, int lane, int destination, float depth, int rate, int steps, int direction)
{
    target.setParameter (laneParamID (lane, "dest"), (float) destination);
    target.setParameter (laneParamID (lane, "depth"), depth);
    target.setParameter (laneParamID (lane, "rate"), (float) rate);
    target.setParameter (laneParamID (lane, "steps"), (float) steps);
    target.setParameter (laneParamID (lane, "dir"), (float) direction);
}

void setLfoDestinations (ol::PresetTarget& target, int lfo, std::initializer_list<int> destinations)
{
    // All six destinations are cleared first, so one a program does not list ends up off whatever
    // was set before.
    for (int destination = 0; destination < 6; ++destination)
        target.setParameter (lfoDestParamID (lfo, destination), 0.0f);

    for (auto destination : destinations)
        target.setParameter (lfoDestParamID (lfo, std::clamp (destination, 0, 5)), 1.0f);
}

void setLaneTriggers (ol::PresetTarget& target, bool filterEnvelope)
{
    target.setParameter (laneParamID (0, "trigF"), filterEnvelope ? 1.0f : 0.0f);
    target.setParameter (laneParamID (0, "trigA"), 0.0f);
}

void setLaneLayer (ol::PresetTarget& target, int lane, std::initializer_list<float> values, int layer)
{
    auto& steps = laneOf (target, lane).layers[layer];

    for (int i = 0; i < numSteps; ++i)
        steps[i].exchange (std::clamp (entryForStep (values, i), 0.0f, 1.0f));
}

void setRatchets (ol::PresetTarget& target, std::initializer_list<int> counts)
{
    auto& steps = laneOf (target, 0).layers[PatternLayer::ratchet];

    // A count maps to (count - 1) / 3: 1 gives 0, 2 gives about 0.333 and 4 gives 1.
    for (int i = 0; i < numSteps; ++i)
        steps[i].exchange ((float) (entryForStep (counts, i) - 1) / 3.0f);
}

void setCycles (ol::PresetTarget& target, int lane, std::initializer_list<int> indices)
{
    auto& steps = laneOf (target, lane).layers[PatternLayer::cycle];

    // An index maps to index / 9: 0 gives 0, 3 gives about 0.333 and 9 gives 1.
    for (int i = 0; i < numSteps; ++i)
        steps[i].exchange ((float) entryForStep (indices, i) / 9.0f);
}

void setStepsOn (ol::PresetTarget& target, const char* steps)
{
    const auto length = std::strlen (steps);
    jassert (length > 0);
    auto& on = laneOf (target, 0).stepOn;

    // The string repeats like a list, so "x." turns even steps on and odd steps off.
    for (int i = 0; i < numSteps; ++i)
        on[i].exchange (steps[(size_t) i % length] == 'x');
}
