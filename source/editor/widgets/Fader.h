#pragma once

#include "editor/widgets/ParamWidget.h"

namespace ol::ui
{
// A vertical fader; only its cap is drawn, the slot is part of the panel face. A press
// away from the cap jumps it there; a drag moves it with the mouse.
class Fader : public ParamWidget
{
public:
    Fader();
    ~Fader() override = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image cap;

public:
    // Distance in design units between the cap centre's highest and lowest positions.
    int travel = 100;

private:
    float dragStartValue = 0.0f;
};
} // namespace ol::ui
