#include "editor/StatusLine.h"

namespace ol::ui
{
void StatusLine::show (const juce::String& message)
{
    text = message;
    expireAt (clock() + messageLife);
}

void StatusLine::pointerLeft()
{
    expireAt (clock() + lifeAfterLeaving);
}

void StatusLine::expireAt (juce::uint32 time)
{
    expiry = time;
    current = true;
}

bool StatusLine::isCurrent()
{
    // Unsigned subtraction, read as signed: right across the counter's wrap.
    if (current && (juce::int32) (clock() - expiry) > 0)
        current = false;

    return current;
}
} // namespace ol::ui
