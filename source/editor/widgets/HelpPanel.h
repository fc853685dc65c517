#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ol::ui
{
// The green help window: a title and a value on the first line, a sentence of up to
// three lines below. The panel makes it take no mouse clicks, so the help it gives is
// for whatever lies beneath the mouse.
class HelpPanel : public juce::Component
{
public:
    HelpPanel() = default;
    ~HelpPanel() override = default;

    // Repaints only when one of the three texts changed.
    void setContent (const juce::String& newTitle, const juce::String& newValue, const juce::String& sentence);

    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getValue() const noexcept { return value; }
    const juce::String& getBody() const noexcept { return body; }

    void paint (juce::Graphics&) override;

private:
    juce::String title, value, body;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpPanel)
};
} // namespace ol::ui
