#pragma once

#include "editor/widgets/ParamWidget.h"

namespace ol::ui
{
// A bat-handle switch of two or three positions, highest index with the lever up. A
// click steps it, a vertical drag moves it further; every change is a complete gesture.
class Toggle : public ParamWidget
{
public:
    explicit Toggle (int positionCount);
    ~Toggle() override = default;

    int getPositions() const noexcept { return positions; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image images[3];
    int positions;
    int dragStartIndex = 0;
};
} // namespace ol::ui
