#pragma once

#include "editor/widgets/ParamWidget.h"
#include "editor/widgets/Scope.h"
#include "editor/widgets/StepBank.h"
#include "editor/widgets/Toggle.h"
#include "editor/widgets/VuMeter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class OrluneProcessor;

namespace ol::ui
{
// The editor's front panel: 1360 x 800 design units, opaque, scaled by the editor. It
// owns every control, builds the table controls from controlTable, keeps the
// lane-relative ones bound to the selected lane, and every 33 ms brings the step editor,
// the meter and the response display up to date with the processor.
class Panel : public juce::Component,
              public juce::Timer
{
public:
    explicit Panel (OrluneProcessor& processor);
    ~Panel() override;

    void paint (juce::Graphics&) override;

    // One tick of the panel's 33 ms timer.
    void timerCallback() override;

    // Attaches the lane-relative controls to the selected lane's parameters.
    void bindLaneControls();

    // One lane-relative control and the lane parameter suffix it shows ("dest", "dir").
    struct LaneBinding
    {
        ParamWidget* widget = nullptr;
        juce::String suffix;
    };

    const std::vector<std::unique_ptr<ParamWidget>>& getControls() const noexcept { return controls; }
    const juce::Array<LaneBinding>& getLaneBindings() const noexcept { return laneBindings; }
    Toggle& getPageToggle() const noexcept { return *pageToggle; }
    Scope& getScope() noexcept { return scope; }
    VuMeter& getVuMeter() noexcept { return vuMeter; }
    StepBank& getStepBank() noexcept { return stepBank; }
    int getBoundLane() const noexcept { return boundLane; }

private:
    OrluneProcessor& processor;
    juce::Image faceImage;
    std::vector<std::unique_ptr<ParamWidget>> controls;
    juce::Array<LaneBinding> laneBindings;
    std::unique_ptr<Toggle> pageToggle;
    Scope scope;
    VuMeter vuMeter;
    StepBank stepBank;
    int boundLane = -1;

    void addTableControls();
    void addPageToggle();
    void makeEditSelector (ParamWidget& selector);
    void addMetersAndStepBank();

    // The tick's last steps: the step editor when its content changed, the VU needle,
    // and the response display, which is redrawn every tick.
    void refreshStepBankAndMeters();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};

// The panel's background under every control: the panel colour, then the face image
// stretched over the area. A missing or undecodable face leaves the plain colour.
void paintPanelFace (juce::Graphics& g, const juce::Image& face, juce::Rectangle<float> area);
} // namespace ol::ui
