#pragma once

#include "editor/PanelLayout.h"
#include "editor/widgets/ParamWidget.h"

namespace ol::ui
{
// A rotary knob or selector drawn from a 61-frame film strip. Continuous kinds move with
// the drag distance (finer with shift); the selector kinds move in whole steps.
class FilmKnob : public ParamWidget
{
public:
    FilmKnob (ControlKind kind, int sweepDegrees);
    ~FilmKnob() override = default;

    int getKnobSize() const noexcept { return knobSize; }
    bool isStepped() const noexcept { return stepped; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    // The strip frame the knob shows now.
    int currentFrame() const;

private:
    juce::Image strip;
    int knobSize;
    int sweep;
    bool stepped;
    float dragStartValue = 0.0f;
    int dragStartIndex = 0;
    float wheelAccumulator = 0.0f;
};
} // namespace ol::ui
