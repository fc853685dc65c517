/*
 * Paints a push key from its up or down image with a caption, and tracks the pressed state between
 * mouseDown and mouseUp. onClick fires on the press itself; the release only restores the up look.
 */
#include "editor/widgets/Key.h"
#include "editor/Assets.h"
#include "editor/ImageReduction.h"

namespace ol::ui
{
Key::Key (const juce::String& imageBase, const juce::String& captionText, juce::Colour captionInk)
    : caption (captionText),
      upImage (loadImage (imageBase + "_up")),
      downImage (loadImage (imageBase + "_down")),
      captionColour (captionInk)
{
}

void Key::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
    // An unset callback is allowed; the key still shows as pressed.
    if (onClick)
        onClick();
}

void Key::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void Key::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // A missing image is skipped, and the caption is still drawn.
    if (const auto& image = pressed ? downImage : upImage; image.isValid())
        drawImageReduced (g, image, bounds);

    if (caption.isEmpty())
        return;

    // The caption sinks with the key top: one unit lower when pressed.
    g.setColour (captionColour.withAlpha ((juce::uint8) 224));
    g.setFont (boldFont (captionSize));
    drawTextKerned (g, caption, bounds.withY (pressed ? 0.5f : -0.5f),
                    juce::Justification::centred, 0.08f);
}
} // namespace ol::ui
