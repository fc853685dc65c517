#include "processor/PatternRandomiser.h"

#include "processor/OrluneProcessor.h"

#include <algorithm>

namespace
{
constexpr float diceValues[6] = { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f };

// Every fourth step (counted from the first) stays sure and full on CHANCE and VELOCITY.
bool isSureStep (int step) noexcept
{
    return step % 4 == 0;
}

// VALUE repeats a motif of four or eight values that always starts low.
struct Motif
{
    float values[8] {};
    int length = 8;
};

Motif drawMotif (juce::Random& r) noexcept
{
    Motif motif;
    motif.length = r.nextBool() ? 4 : 8;

    // All eight are drawn also for a four-value motif, which keeps the order of later draws fixed.
    for (auto& v : motif.values)
        v = diceValues[r.nextInt (6)];

    motif.values[0] = diceValues[r.nextInt (3)];
    return motif;
}

float rollStep (int layer, int s, const Motif& motif, juce::Random& r) noexcept
{
    switch (layer)
    {
        case PatternLayer::value:
            return r.nextFloat() < 0.25f ? diceValues[r.nextInt (6)] : motif.values[s % motif.length];

        case PatternLayer::glide:
            return r.nextFloat() < 0.18f ? r.nextFloat() * 0.4f + 0.6f : 0.0f;

        case PatternLayer::chance:
            if (isSureStep (s))
                return 1.0f;
            return r.nextFloat() < 0.6f ? 1.0f : r.nextFloat() * 0.5f + 0.35f;

        case PatternLayer::ratchet:
        {
            if (r.nextFloat() < 0.8f)
                return 0.0f;
            const int maxExtraHits = r.nextFloat() < 0.2f ? 3 : 2;
            return (float) (r.nextInt (maxExtraHits) + 1) / 3.0f;
        }

        case PatternLayer::velocity:
            if (isSureStep (s))
                return 1.0f;
            return r.nextFloat() < 0.25f ? 0.95f : r.nextFloat() * 0.4f + 0.35f;

        case PatternLayer::cycle:
            return r.nextFloat() < 0.72f ? 0.0f : (float) (r.nextInt (9) + 1) / 9.0f;

        default:
            return 0.0f;
    }
}
} // namespace

juce::int64 diceSeed (int rollNumber, juce::uint32 millisecondCounter) noexcept
{
    return (juce::int64) rollNumber * 7919 + (juce::int64) millisecondCounter;
}

void rollLayer (PatternLane& lane, int layer, juce::Random& random) noexcept
{
    if (layer < 0 || layer >= numLayers)
        return;

    const auto motif = layer == PatternLayer::value ? drawMotif (random) : Motif {};
    auto& steps = lane.layers[layer];

    for (int s = 0; s < numSteps; ++s)
        steps[s].exchange (std::clamp (rollStep (layer, s, motif, random), 0.0f, 1.0f));
}

void OrluneProcessor::randomiseLayer (int lane, int layer)
{
    // Only the edit layer (0..5) is ever passed; anything else rolls nothing and leaves the program as it is.
    if (layer < 0 || layer >= numLayers)
        return;

    lane = std::clamp (lane, 0, numLanes - 1);
    ++diceCount;

    juce::Random random (diceSeed (diceCount, juce::Time::getMillisecondCounter()));
    rollLayer (pattern.lanes[lane], layer, random);

    presetIndex = -1;
}
