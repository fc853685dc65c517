#include "editor/OrluneEditor.h"
#include "editor/Assets.h"
#include "editor/EditorSize.h"
#include "editor/Panel.h"
#include "processor/OrluneProcessor.h"

namespace
{
std::optional<juce::Rectangle<int>> mainDisplayUserArea()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea;
    return std::nullopt;
}
} // namespace

OrluneEditor::OrluneEditor (OrluneProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      panel (std::make_unique<ol::ui::Panel> (owner))
{
    addAndMakeVisible (*panel);

    setResizable (true, true);
    setResizeLimits (ol::ui::minEditorWidth, ol::ui::minEditorHeight, ol::ui::maxEditorWidth, ol::ui::maxEditorHeight);
    getConstrainer()->setFixedAspectRatio (ol::ui::editorAspectRatio);

    // Set directly: the opening size does not pass through the constrainer.
    const auto size = ol::ui::editorSizeForScale (ol::ui::initialEditorScale (mainDisplayUserArea()));
    setSize (size.x, size.y);
}

OrluneEditor::~OrluneEditor()
{
    panel.reset();
}

void OrluneEditor::paint (juce::Graphics& g)
{
    g.fillAll (ol::ui::Palette::background);
}

void OrluneEditor::resized()
{
    if (panel == nullptr)
        return;

    panel->setTransform ({});
    panel->setBounds (0, 0, ol::ui::panelWidth, ol::ui::panelHeight);
    const auto placement = ol::ui::panelPlacementFor (getWidth(), getHeight());
    panel->setTransform (juce::AffineTransform::scale (placement.scale)
                             .translated ((float) placement.x, (float) placement.y));
}

// Defined here rather than with the processor, so the processor includes nothing above it.
juce::AudioProcessorEditor* OrluneProcessor::createEditor()
{
    return new OrluneEditor (*this);
}
