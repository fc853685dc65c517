/*
 * Paints an LCD window's chevron and text at positions taken from the indicator rules. The text is
 * drawn twice: a faint copy one unit lower for the glow, then the full red text over it.
 */
#include "editor/widgets/LcdWindow.h"
#include "editor/Assets.h"
#include "editor/widgets/IndicatorRules.h"

namespace ol::ui
{
void drawLcdWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text)
{
    const auto layout = rules::lcdWindowLayout (area);

    juce::Path chevron;
    chevron.addTriangle (layout.chevron[0], layout.chevron[1], layout.chevron[2]);
    g.setColour (Palette::red.withAlpha ((juce::uint8) 191));
    g.fillPath (chevron);

    g.setFont (boldFont (12.5f).withExtraKerningFactor (0.06f));
    g.setColour (Palette::red.withAlpha ((juce::uint8) 64));
    // Both copies stay on one line and may squeeze to 60 % width before being cut short.
    g.drawFittedText (text, layout.glow, juce::Justification::centredLeft, 1, 0.6f);
    g.setColour (Palette::red);
    g.drawFittedText (text, layout.text, juce::Justification::centredLeft, 1, 0.6f);
}
} // namespace ol::ui
