#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ol::ui
{
// A red seven-segment LED display of a fixed number of digit cells, its unlit segments
// faintly visible. A negative value blanks it; it takes no mouse clicks.
class SevenSeg : public juce::Component
{
public:
    explicit SevenSeg (int digitCount);
    ~SevenSeg() override = default;

    // Repaints only when the value differs from the one shown.
    void setValue (int v);
    int getValue() const noexcept { return value; }
    int getDigits() const noexcept { return digits; }

    void paint (juce::Graphics&) override;

private:
    int digits;
    int value = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevenSeg)
};
} // namespace ol::ui
