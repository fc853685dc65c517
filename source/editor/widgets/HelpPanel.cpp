/*
 * Holds the help window's title, value and sentence, and paints them in the rectangles given by
 * the indicator rules. Setting the same three texts again causes no repaint.
 */
#include "editor/widgets/HelpPanel.h"
#include "editor/Assets.h"
#include "editor/widgets/IndicatorRules.h"

namespace ol::ui
{
void HelpPanel::setContent (const juce::String& newTitle, const juce::String& newValue, const juce::String& sentence)
{
    if (newTitle == title && newValue == value && sentence == body)
        return;

    title = newTitle;
    value = newValue;
    body = sentence;
    repaint();
}

void HelpPanel::paint (juce::Graphics& g)
{
    // With a value present, the title gives up 84 units of its width to it; with none, the title
    // takes the whole line.
    const auto layout = rules::helpPanelLayout (getWidth(), getHeight(), value.isNotEmpty());

    g.setColour (Palette::green);
    g.setFont (monoFont (11.5f));
    g.drawText (value, layout.value, juce::Justification::centredRight, false);
    g.drawFittedText (title, layout.title, juce::Justification::centredLeft, 1, 0.7f);

    // The sentence is drawn fainter than the first line and fitted over at most three lines.
    g.setColour (Palette::green.withAlpha ((juce::uint8) 209));
    g.setFont (uiFont (11.0f));
    g.drawFittedText (body, layout.body, juce::Justification::topLeft, 3, 0.85f);
}
} // namespace ol::ui
