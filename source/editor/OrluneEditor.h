#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class OrluneProcessor;

namespace ol::ui
{
class Panel;
}

// The plug-in's editor: the 1360 x 800 front panel, scaled uniformly to the window, which
// the host may resize within fixed limits at the panel's aspect ratio. A host that imposes
// another size gets the panel at the largest scale that fits, centred.
class OrluneEditor : public juce::AudioProcessorEditor
{
public:
    explicit OrluneEditor (OrluneProcessor& owner);
    ~OrluneEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    ol::ui::Panel* getPanel() const noexcept { return panel.get(); }

private:
    std::unique_ptr<ol::ui::Panel> panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrluneEditor)
};
