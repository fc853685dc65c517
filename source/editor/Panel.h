#pragma once

#include "editor/widgets/ParamWidget.h"
#include "editor/widgets/Toggle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class OrluneProcessor;

namespace ol::ui
{
// The editor's front panel: 1360 x 800 design units, opaque, scaled by the editor. It
// owns every control, builds the table controls from controlTable and keeps the
// lane-relative ones bound to the selected lane.
class Panel : public juce::Component
{
public:
    explicit Panel (OrluneProcessor& processor);
    ~Panel() override;

    void paint (juce::Graphics&) override;

    // Attaches the lane-relative controls to the selected lane's parameters.
    void bindLaneControls();

    // DICE: new values for the edit layer of the selected lane.
    void rollDice();

    // The printing over the face (2720 x 1600 pixels), drawn once at construction.
    const juce::Image& getFaceArt() const noexcept { return faceArt; }

    // One lane-relative control and the lane parameter suffix it shows ("dest", "dir").
    struct LaneBinding
    {
        ParamWidget* widget = nullptr;
        juce::String suffix;
    };

    const std::vector<std::unique_ptr<ParamWidget>>& getControls() const noexcept { return controls; }
    const juce::Array<LaneBinding>& getLaneBindings() const noexcept { return laneBindings; }
    Toggle& getPageToggle() const noexcept { return *pageToggle; }
    int getBoundLane() const noexcept { return boundLane; }

private:
    OrluneProcessor& processor;
    juce::Image faceImage;
    juce::Image faceArt;
    juce::Image lampOnImage;
    std::vector<std::unique_ptr<ParamWidget>> controls;
    juce::Array<LaneBinding> laneBindings;
    std::unique_ptr<Toggle> pageToggle;
    int boundLane = -1;

    void addTableControls();
    void addPageToggle();
    void makeEditSelector (ParamWidget& selector);
    void renderFaceArt();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};

// The panel's background under every control: the panel colour, then the face image
// stretched over the area. A missing or undecodable face leaves the plain colour.
void paintPanelFace (juce::Graphics& g, const juce::Image& face, juce::Rectangle<float> area);
} // namespace ol::ui
