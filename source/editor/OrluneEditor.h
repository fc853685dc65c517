#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

class OrluneProcessor;

namespace ol::ui
{
class Panel;
}

// The plug-in's editor: the 1360 x 800 front panel, scaled uniformly to the window, which
// the host may resize within fixed limits at the panel's aspect ratio. A host that imposes
// another size gets the panel at the largest scale that fits, centred. A host's content
// scale enlarges the whole editor; the editor then shrinks where the host's window would
// no longer fit the main display.
class OrluneEditor : public juce::AudioProcessorEditor
{
public:
    explicit OrluneEditor (OrluneProcessor& owner);
    ~OrluneEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void setScaleFactor (float newScale) override;

    ol::ui::Panel* getPanel() const noexcept { return panel.get(); }

private:
    std::unique_ptr<ol::ui::Panel> panel;

    // The size taken for a new host scale, and the size before it, while the framework may
    // still put the old one back.
    struct SizeForHostScale
    {
        juce::Point<int> before, chosen;
    };
    std::optional<SizeForHostScale> sizeForHostScale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrluneEditor)
};
