#pragma once

#include <juce_core/juce_core.h>

struct Pattern;

namespace ol
{
// What a factory program's builder writes through: parameters by ID with plain
// values, and the pattern element by element.
struct PresetTarget
{
    virtual ~PresetTarget() = default;
    virtual void setParameter (const juce::String& id, float plainValue) = 0;

    Pattern* pattern = nullptr;
};
} // namespace ol
