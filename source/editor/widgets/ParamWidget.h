#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ol::ui
{
// Base of the panel's parameter controls. Bound, it shows and sets one parameter through
// an attachment, every change a host change gesture (a whole knob or fader drag is one);
// unbound, it shows and sets a step index through the owner's getter and setter.
class ParamWidget : public juce::Component
{
public:
    ParamWidget() = default;
    ~ParamWidget() override;

    // Binds to a parameter, or unbinds with null. A gesture still open on the old
    // parameter is ended, and the drag in progress stops driving the widget.
    void attach (juce::RangedAudioParameter* p);

    int getIndex() const;
    void setIndex (int index);

    // Sets the bound parameter, inside the open gesture or as a complete one.
    void setNormalised (float v);

    juce::RangedAudioParameter* getParameter() const noexcept { return parameter; }
    float getValue() const noexcept { return value; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // The double-click's reset: the bound parameter back to its default in one complete
    // gesture, any drag gesture closed first. Nothing for an unbound widget.
    void resetToDefault();

    juce::String caption;
    std::function<void (ParamWidget&)> onActivity;
    std::function<void()> onLeave;
    int numPositions = 0;
    std::function<int()> indexGetter;
    std::function<void (int)> indexSetter;

protected:
    // Number of steps the widget moves in: the parameter's, or the unbound position count.
    int stepCount() const;

    // A knob or fader press: opens the gesture that the release closes.
    void beginDragGesture();
    void endDragGesture();

    // The press that starts a drag, and whether that drag may still move the widget: a
    // rebind or a reset mid-drag ends it, so the rest of the movement changes nothing.
    void startDrag() noexcept { dragLive = true; }
    bool isDragLive() const noexcept { return dragLive; }

    void reportActivity();

private:
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    float value = 0.0f;
    bool gestureOpen = false;
    bool dragLive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamWidget)
};
} // namespace ol::ui
