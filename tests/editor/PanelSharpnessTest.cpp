// The panel's printing below full size, as a host shows the editor: every box edge stays
// a visible line at the smaller window sizes instead of thinning out or vanishing where
// the reduction from the 2x images happens to step over it.

#include "editor/EditorSize.h"
#include "editor/PanelLayout.h"
#include "processor/OrluneProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
juce::Image renderEditorAt (OrluneProcessor& processor, double scale)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    const auto size = ol::ui::editorSizeForScale (scale);
    editor->setSize (size.x, size.y);
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

// One straight stretch of a box edge, in design units: a line across `at`, from `from` to `to`.
struct EdgeStretch
{
    juce::String name;
    bool vertical;
    float at, from, to;
};

// The middle half of every side of every box, clear of the rounded corners; on the top
// side, the part right of the title.
std::vector<EdgeStretch> boxEdges()
{
    std::vector<EdgeStretch> edges;
    for (const auto& s : ol::ui::panelSections)
    {
        const float x = (float) s.x, y = (float) s.y, w = (float) s.w, h = (float) s.h;
        const juce::String box (s.title);
        edges.push_back ({ box + " left", true, x, y + h * 0.25f, y + h * 0.75f });
        edges.push_back ({ box + " right", true, x + w, y + h * 0.25f, y + h * 0.75f });
        edges.push_back ({ box + " top", false, y, x + w * 0.6f, x + w * 0.9f });
        edges.push_back ({ box + " bottom", false, y + h, x + w * 0.25f, x + w * 0.75f });
    }
    return edges;
}

// How far an edge stands out of the face beside it, in 8-bit levels: at each pixel along
// the stretch, the brightest of the three pixels across the line less the mean of the face
// three pixels to either side; the mean of that along the stretch.
double edgeContrast (const juce::Image::BitmapData& picture, float scale, const EdgeStretch& edge)
{
    const auto brightness = [&] (int across, int along)
    {
        const auto c = edge.vertical ? picture.getPixelColour (across, along) : picture.getPixelColour (along, across);
        return (c.getRed() + c.getGreen() + c.getBlue()) / 3.0;
    };

    const int line = (int) std::floor (edge.at * scale);
    double total = 0.0;
    int count = 0;
    for (int along = juce::roundToInt (edge.from * scale); along < juce::roundToInt (edge.to * scale); ++along)
    {
        const double peak = std::max ({ brightness (line - 1, along), brightness (line, along), brightness (line + 1, along) });
        const double face = 0.5 * (brightness (line - 3, along) + brightness (line + 3, along));
        total += peak - face;
        ++count;
    }
    return count > 0 ? total / count : 0.0;
}
} // namespace

TEST (PanelSharpness, EveryBoxEdgeKeepsItsContrastBelowFullSize)
{
    OrluneProcessor processor;
    const auto edges = boxEdges();
    ASSERT_EQ (edges.size(), 28u);

    for (const double scale : { 0.6, 0.75, 0.9 })
    {
        SCOPED_TRACE ("scale " + juce::String (scale).toStdString());
        const auto picture = renderEditorAt (processor, scale);
        ASSERT_EQ (picture.getWidth(), ol::ui::editorSizeForScale (scale).x);
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);

        std::vector<double> contrast;
        for (const auto& edge : edges)
            contrast.push_back (edgeContrast (pixels, (float) scale, edge));

        auto sorted = contrast;
        std::sort (sorted.begin(), sorted.end());
        const double median = 0.5 * (sorted[13] + sorted[14]);
        std::printf ("scale %.2f: box edge contrast min %.1f, median %.1f, max %.1f\n", scale, sorted.front(), median, sorted.back());

        EXPECT_GT (median, 20.0) << "the edges are printed at all";
        for (size_t i = 0; i < edges.size(); ++i)
            EXPECT_GE (contrast[i], 0.3 * median) << edges[i].name << ": " << contrast[i] << " of a median " << median;
    }
}
