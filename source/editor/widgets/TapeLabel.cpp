/*
 * Holds a name and draws it upper-cased: first a black shadow offset by one unit, then a warm
 * white pass on top. Both passes are fitted into the bounds inset 10 units on each side. A press
 * only calls onClick.
 */
#include "editor/widgets/TapeLabel.h"
#include "editor/Assets.h"

namespace ol::ui
{
void TapeLabel::setText (const juce::String& s)
{
    if (s == text)
        return;
    text = s;
    repaint();
}

void TapeLabel::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void TapeLabel::paint (juce::Graphics& g)
{
    const auto shown = text.toUpperCase();
    // The max keeps the width from going negative when the strip is narrower than 20.
    const juce::Rectangle<int> area (10, 0, std::max (getWidth() - 20, 0), getHeight());
    const auto draw = [&] (juce::Rectangle<int> at)
    {
        g.drawFittedText (shown, at, juce::Justification::centredLeft, 1, 0.6f);
    };

    g.setFont (boldFont (14.5f).withExtraKerningFactor (0.14f));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 191));
    draw (area.translated (1, 1));
    g.setColour (juce::Colour (0xfff3f1ea));
    draw (area);
}
} // namespace ol::ui
