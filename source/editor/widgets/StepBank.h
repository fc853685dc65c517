#pragma once

#include "editor/widgets/StepBankRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

class OrluneProcessor;
struct PatternLane;

namespace ol::ui
{
// The step editor: sixteen columns of LED, slider cap, step number and step key showing
// one page of one layer of the selected lane. Dragging over the sliders draws values, the
// key row switches steps on and off; every write goes straight into the processor's
// pattern, one atomic element at a time, while audio plays it.
class StepBank : public juce::Component
{
public:
    explicit StepBank (OrluneProcessor& processor);
    ~StepBank() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // Value a press at a local y draws in the layer being edited.
    float valueFromY (int localY) const;
    // Writes a value into a column's step of the edited layer and reports it.
    void setStepValue (int column, float value);
    // How a layer's value reads in the status line: "50%", "x3", "2:3", "EVERY PASS".
    static juce::String valueText (int layer, float value);
    // Repaints the columns whose drawing has changed since they were last drawn.
    void repaintIfChanged();

    std::function<void (const juce::String&)> onStatus;
    std::function<void()> onRelease;
    // After every write into the pattern; the program is then an edited one.
    std::function<void()> onEdit;

private:
    OrluneProcessor& processor;
    juce::Image faderCap, ledOn, ledOff;
    juce::Image keyUp[4], keyDown[4];
    std::optional<steps::View> shown;  // what the bank last asked to be drawn
    int columnReach = 0;        // half the width a column draws, its key the widest
    int ledReach = 0;           // half the side of the square a column's LED draws in
    int dragColumn = 0;
    int pressedKey = -1;
    bool keyGesture = false;
    bool paintOn = true;
    std::atomic<float>* laneLength[4] {};  // each lane's "steps" parameter

    steps::View readView() const;
    // The bank's area a column draws into, in the bank's coordinates.
    juce::Rectangle<int> columnArea (int column) const;
    juce::Rectangle<int> ledArea (int column) const;
    // The pattern lane, layer and step the bank edits now (the selections, held in range).
    PatternLane& selectedLane() const;
    int editedLayer() const;
    int stepIndex (int column) const;
    float valueForPress (const juce::MouseEvent& e, bool clicksReset) const;
    void setStepOn (int column, bool on);
    void markEdited();
    void report (const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepBank)
};
} // namespace ol::ui
