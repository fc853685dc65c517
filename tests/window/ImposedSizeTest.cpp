// A host that sizes the plug-in's view as it likes, never asking the editor's limits (as
// Ardour does): whatever the size, the whole panel shows inside the view, centred on the
// panel colour, and never beyond its largest scale.

#include "HostedEditor.h"
#include "editor/Assets.h"

namespace
{
// Where the panel is drawn: the span of a picture's middle row and middle column that is
// not the editor's background (the host's resize corner, bottom right, stays out of it).
juce::Rectangle<int> panelAreaIn (const juce::Image& picture)
{
    const auto background = ol::ui::Palette::background;
    const auto isPanel = [&] (int x, int y)
    {
        const auto c = picture.getPixelAt (x, y);
        return std::abs (c.getRed() - background.getRed()) + std::abs (c.getGreen() - background.getGreen())
                   + std::abs (c.getBlue() - background.getBlue()) > 6;
    };
    const auto span = [] (int length, auto&& isPanelAt)
    {
        int first = 0, last = length - 1;
        while (first < length && ! isPanelAt (first))
            ++first;
        while (last > first && ! isPanelAt (last))
            --last;
        return juce::Range<int> (first, last + 1);
    };

    const int midX = picture.getWidth() / 2, midY = picture.getHeight() / 2;
    const auto across = span (picture.getWidth(), [&] (int x) { return isPanel (x, midY); });
    const auto down = span (picture.getHeight(), [&] (int y) { return isPanel (midX, y); });
    return { across.getStart(), down.getStart(), across.getLength(), down.getLength() };
}
} // namespace

using ImposedViewSize = HostedEditor;

TEST_F (ImposedViewSize, WholePanelShowsCentredInsideTheView)
{
    const struct { int width, height, panelWidth, panelHeight; } cases[] = {
        { 1800, 1034, 1758, 1034 },  // too wide: the height sets the scale
        { 1500, 1234, 1500, 882 },   // too tall: the width does
        { 2200, 1334, 2040, 1200 },  // room for more than the largest scale, 1.5
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        window->forceViewSize (c.width, c.height);

        // The plug-in redraws at the new size when its own loop gets round to it, which on a
        // loaded machine can be well after the size reached the view: look until the panel
        // has the size it should, or give up and show what is there.
        juce::Image picture;
        juce::Rectangle<int> panel;
        testsupport::RealInput::pumpUntil ([&]
        {
            picture = window->capturePluginView();
            panel = picture.isValid() ? panelAreaIn (picture) : juce::Rectangle<int>();
            return std::abs (panel.getWidth() - c.panelWidth) <= 2 && std::abs (panel.getHeight() - c.panelHeight) <= 2;
        }, 5000);
        ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (c.width, c.height)) << "the host's size reached the view";

        EXPECT_NEAR (panel.getWidth(), c.panelWidth, 2);
        EXPECT_NEAR (panel.getHeight(), c.panelHeight, 2);

        // Centred: equal margins on opposite sides, within the rounding of a pixel.
        EXPECT_NEAR (panel.getX(), c.width - panel.getRight(), 2);
        EXPECT_NEAR (panel.getY(), c.height - panel.getBottom(), 2);
    }
}
