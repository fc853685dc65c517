#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ol::ui
{
// A push key drawn from a released and a pressed image, with its caption printed on the
// key top. It acts on the press, so a press dragged off the key still counts.
class Key : public juce::Component
{
public:
    // Images imageBase + "_up" and imageBase + "_down".
    Key (const juce::String& imageBase, const juce::String& captionText, juce::Colour captionInk);
    ~Key() override = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    bool isPressed() const noexcept { return pressed; }

    std::function<void()> onClick;
    juce::String caption;
    float captionSize = 9.0f;  // caption height in design units

private:
    juce::Image upImage, downImage;
    juce::Colour captionColour;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Key)
};
} // namespace ol::ui
