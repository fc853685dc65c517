#include "processor/PresetNames.h"
#include "processor/UserPresets.h"

#include <cstring>
#include <string>

namespace
{
    constexpr size_t maxFileNameBytes = 255, maxFileNameUnits = 255;

    // C0, DEL and C1: line breaks and the like, which would end up in file names and menus.
    bool isControl (juce::juce_wchar c) noexcept
    {
        return c < 0x20 || (c >= 0x7f && c <= 0x9f);
    }

    juce::String withoutControlCharacters (const juce::String& text)
    {
        std::string kept;
        kept.reserve (text.getNumBytesAsUTF8());

        for (auto c = text.getCharPointer(); ! c.isEmpty();)
        {
            const auto* from = c.getAddress();
            if (! isControl (c.getAndAdvance()))
                kept.append (from, (size_t) (c.getAddress() - from));
        }

        return juce::String::fromUTF8 (kept.data(), (int) kept.size());
    }
}

juce::String limitPresetName (const juce::String& name)
{
    // The extension is ASCII: as many bytes as UTF-16 units.
    const auto extension = std::strlen (presetFileExtension);
    size_t bytes = extension, units = extension;

    const auto start = name.getCharPointer();
    auto end = start;
    while (! end.isEmpty())
    {
        auto next = end;
        const auto c = next.getAndAdvance();
        bytes += (size_t) (next.getAddress() - end.getAddress());
        units += c >= 0x10000 ? 2 : 1; // a surrogate pair
        if (bytes > maxFileNameBytes || units > maxFileNameUnits)
            return juce::String (start, end);
        end = next;
    }

    return name;
}

juce::String legalPresetName (const juce::String& typed)
{
    const auto legal = juce::File::createLegalFileName (withoutControlCharacters (typed).trim());

    // A cut may leave a space at the end, which trimming would have taken.
    return limitPresetName (legal).trimEnd();
}
