#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ol::ui
{
// The life of the front panel's status line. A message lasts 2.2 s from when it is shown;
// leaving a control resets what is left of it to 1.4 s. Once it has run out the owner
// writes the lane summary instead, on every tick until the next message.
//
// Times are the 32-bit millisecond counter, which wraps after about 49.7 days: a message is
// current while the signed distance to its expiry is not negative, and a message found
// expired stays expired, so neither a wrap nor weeks of idling can bring one back.
class StatusLine
{
public:
    static constexpr juce::uint32 messageLife = 2200;
    static constexpr juce::uint32 lifeAfterLeaving = 1400;

    // Writes into the text the panel shows (the response display's footer).
    explicit StatusLine (juce::String& shownText) : text (shownText) {}

    // A new message for the full life.
    void show (const juce::String& message);

    // The mouse left what set the message: 1.4 s from now, the text unchanged.
    void pointerLeft();

    // Whether the message is still current; when not, the owner shows its fallback.
    bool isCurrent();

    // The text shown while no message is current; leaves the expiry alone.
    void showFallback (const juce::String& fallback) { text = fallback; }

    const juce::String& getText() const noexcept { return text; }

    // The millisecond counter; replaceable so that a test can drive time.
    std::function<juce::uint32()> clock = [] { return juce::Time::getMillisecondCounter(); };

private:
    juce::String& text;
    juce::uint32 expiry = 0;
    bool current = false;

    void expireAt (juce::uint32 time);

    JUCE_DECLARE_NON_COPYABLE (StatusLine)
};
} // namespace ol::ui
