#include "editor/OrluneEditor.h"
#include "editor/Assets.h"
#include "editor/EditorSize.h"
#include "editor/Panel.h"
#include "processor/OrluneProcessor.h"

#include <cstdlib>
#include <utility>

namespace
{
// In physical pixels, as the host measures its window: the display's area is logical.
std::optional<juce::Rectangle<int>> mainDisplayUserArea()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return (display->userArea.toDouble() * display->scale).toNearestInt();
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

// The host's scale multiplies the editor's size into the host's window: a window that
// would no longer fit the main display takes the opening size for the new scale, once.
void OrluneEditor::setScaleFactor (float newScale)
{
    juce::AudioProcessorEditor::setScaleFactor (newScale);

    const juce::Point<int> before (getWidth(), getHeight());
    const auto chosen = ol::ui::editorSizeForHostScale (before, mainDisplayUserArea(), newScale);
    sizeForHostScale.reset();
    if (chosen == before)
        return;

    sizeForHostScale = SizeForHostScale { before, chosen };
    setSize (chosen.x, chosen.y);
}

void OrluneEditor::resized()
{
    // JUCE's VST3 wrapper gives the editor back the size it had straight after a new scale
    // (worked back from the host's pixels, so perhaps a pixel off), then tells the host the
    // window's size from the editor's: the size chosen for the scale is taken again. Any
    // other size ends the wait.
    const juce::Point<int> size (getWidth(), getHeight());
    if (sizeForHostScale && size != sizeForHostScale->chosen)
    {
        const auto pending = *std::exchange (sizeForHostScale, std::nullopt);
        if (std::abs (size.x - pending.before.x) <= 1 && std::abs (size.y - pending.before.y) <= 1)
        {
            setSize (pending.chosen.x, pending.chosen.y);
            return;
        }
    }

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
