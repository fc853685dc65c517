/*
 * Draws a fixed count of seven-segment digit cells. setValue stores the number and repaints only
 * when it changes. paint asks the indicator rules for the geometry, each cell's digit and each
 * cell's seven segment lines, shears every segment, and strokes it lit or ghosted according to its
 * bit in the digit's mask.
 */
#include "editor/widgets/SevenSeg.h"
#include "editor/Assets.h"
#include "editor/widgets/IndicatorRules.h"

namespace ol::ui
{
SevenSeg::SevenSeg (int digitCount) : digits (digitCount)
{
    // Neither the display nor any child takes clicks, so presses reach whatever lies beneath it.
    setInterceptsMouseClicks (false, false);
}

void SevenSeg::setValue (int v)
{
    if (v == value)
        return;
    value = v;
    repaint();
}

void SevenSeg::paint (juce::Graphics& g)
{
    // With no cells there is nothing to draw, and the geometry rules are never asked to divide the
    // width among zero digits.
    if (digits < 1)
        return;

    const auto geometry = rules::sevenSegGeometry ((float) getWidth(), (float) getHeight(), digits);
    const auto shear = rules::segmentShear (geometry.middle);
    const float t = geometry.thickness;
    // Lit segments are stroked twice: this wider, rounded glow at low alpha goes down first, then
    // the core on top.
    const juce::PathStrokeType glow (2.4f * t, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    const juce::PathStrokeType core (t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const auto lit = Palette::red;
    const auto ghost = Palette::red.withAlpha ((juce::uint8) 18);

    for (int cell = 0; cell < digits; ++cell)
    {
        const int digit = rules::cellDigit (value, digits, cell);
        // A negative digit from cellDigit gives mask 0, so that cell shows only ghost segments.
        const int mask = digit >= 0 ? segmentMasks[(size_t) digit] : 0;
        const auto lines = rules::segmentLines (geometry, cell);

        for (int k = 0; k < 7; ++k)
        {
            const auto line = lines[(size_t) k];
            juce::Path segment;
            segment.startNewSubPath (line.getStart());
            segment.lineTo (line.getEnd());
            segment.applyTransform (shear);

            // Bit k of the mask lights segment k of the seven lines.
            if ((mask >> k) & 1)
            {
                g.setColour (lit.withAlpha ((juce::uint8) 56));
                g.strokePath (segment, glow);
                g.setColour (lit);
            }
            else
            {
                g.setColour (ghost);
            }
            g.strokePath (segment, core);
        }
    }
}
} // namespace ol::ui
