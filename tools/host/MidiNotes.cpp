/*
 * Turns the --midi option text into note events timed in samples. Entries are separated by commas,
 * and each one is split at its colons into note, start seconds, velocity and an optional length.
 * Every field is checked strictly, and the first bad entry fails the whole list.
 */
#include "MidiNotes.h"

namespace orlune::host
{
namespace
{
// Digits only, so signs and spaces inside the text fail. The length check allows at most four
// digits: "0060" gives 60, while a longer string fails even if getIntValue read it in range.
bool parseInt (const juce::String& text, int low, int high, int& value)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789"))
        return false;
    value = trimmed.getIntValue();
    return trimmed.length() <= 4 && value >= low && value <= high;
}

// Takes digits and at most one dot, with no sign or exponent, and needs a value under 86400
// seconds, one day.
bool parseSeconds (const juce::String& text, double& value)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.") || trimmed.indexOfChar ('.') != trimmed.lastIndexOfChar ('.'))
        return false;
    value = trimmed.getDoubleValue();
    return std::isfinite (value) && value < 86400.0;
}
} // namespace

std::optional<std::vector<NoteEvent>> parseNotes (const juce::String& text, double sampleRate, juce::String& error)
{
    std::vector<NoteEvent> notes;

    for (const auto& entry : juce::StringArray::fromTokens (text, ",", ""))
    {
        const auto fields = juce::StringArray::fromTokens (entry, ":", "");
        int note = 0, velocity = 0;
        double start = 0.0, length = 0.1;

        // The fields are checked from left to right and the length is parsed only when there are
        // four. Without it the length stays 0.1 s, and a given length must be above 0.
        const bool ok = (fields.size() == 3 || fields.size() == 4)
                        && parseInt (fields[0], 0, 127, note)
                        && parseSeconds (fields[1], start)
                        && parseInt (fields[2], 1, 127, velocity)
                        && (fields.size() == 3 || (parseSeconds (fields[3], length) && length > 0.0));

        if (! ok)
        {
            error = "bad MIDI note \"" + entry + "\": expected note:seconds:velocity[:length], "
                    "note 0-127, velocity 1-127";
            return std::nullopt;
        }

        NoteEvent event;
        event.note = note;
        event.velocity = (float) velocity / 127.0f;
        // At 48000 Hz, "60:0.5:100" starts at sample 24000 and ends 4800 samples later at 28800,
        // with velocity 100/127, about 0.787.
        event.onSample = (juce::int64) std::llround (start * sampleRate);
        // The length is at least one sample, so a very short length never puts the note-off on the
        // note-on's sample.
        event.offSample = event.onSample + std::max<juce::int64> (1, std::llround (length * sampleRate));
        notes.push_back (event);
    }

    return notes;
}
} // namespace orlune::host
