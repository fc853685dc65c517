#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ol::ui
{
// The program-name strip: the name in upper case, warm white with a drop shadow, a name
// too long squeezed to fit down to 60 % of its width.
class TapeLabel : public juce::Component
{
public:
    TapeLabel() = default;
    ~TapeLabel() override = default;

    // Repaints only on a new text.
    void setText (const juce::String& s);
    const juce::String& getText() const noexcept { return text; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::String text;

public:
    std::function<void()> onClick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapeLabel)
};
} // namespace ol::ui
