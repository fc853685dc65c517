// The panel below full size, as a host shows the editor: every box edge stays a visible
// line at the smaller window sizes instead of thinning out or vanishing where the reduction
// from the 2x images happens to step over it, and a knob's pointer and edge stay smooth.

#include "EditorTestSupport.h"
#include "editor/Assets.h"
#include "editor/EditorSize.h"
#include "editor/PanelLayout.h"
#include "editor/widgets/FilmKnob.h"
#include "processor/OrluneProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Which source pixels an output pixel covers at a reduction, and by how much of each.
std::vector<std::pair<int, double>> coverage (int output, double reduction, int sourceSize)
{
    std::vector<std::pair<int, double>> weights;
    const double from = output * reduction, to = from + reduction;
    for (int k = (int) std::floor (from); k < std::min ((double) sourceSize, std::ceil (to)); ++k)
        weights.emplace_back (k, std::min (to, k + 1.0) - std::max (from, (double) k));
    return weights;
}

// One frame of a strip over black, each output pixel the exact mean of the source area
// it covers: the picture a perfect reduction would give.
juce::Image averagedFrame (const juce::Image& strip, int frame, int outputSide, double reduction)
{
    const int side = strip.getWidth();
    const juce::Image::BitmapData source (strip, 0, frame * side, side, side);
    juce::Image averaged (juce::Image::RGB, outputSide, outputSide, true);

    for (int y = 0; y < outputSide; ++y)
        for (int x = 0; x < outputSide; ++x)
        {
            double rgb[3] {};
            for (const auto& [sy, wy] : coverage (y, reduction, side))
                for (const auto& [sx, wx] : coverage (x, reduction, side))
                {
                    // Premultiplied channels are the colour over black.
                    const auto* p = reinterpret_cast<const juce::PixelARGB*> (source.getPixelPointer (sx, sy));
                    rgb[0] += wx * wy * p->getRed();
                    rgb[1] += wx * wy * p->getGreen();
                    rgb[2] += wx * wy * p->getBlue();
                }
            const double area = reduction * reduction;
            averaged.setPixelAt (x, y, juce::Colour ((juce::uint8) std::lround (rgb[0] / area), (juce::uint8) std::lround (rgb[1] / area),
                                                     (juce::uint8) std::lround (rgb[2] / area)));
        }
    return averaged;
}

// Pixels where two pictures of one size differ by more than a number of levels in any channel.
int pixelsOffBy (const juce::Image& a, const juce::Image& b, int levels)
{
    int off = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            off += editortest::largestChannelDifference (p, q) > levels ? 1 : 0;
        }
    return off;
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

// The large knob, pointer down to the left, drawn at 0.6 and 0.75 against its frame averaged
// down exactly. JUCE's resampling alone, reading 2 x 2 of every 3 x 3 or so source pixels,
// steps the pointer and the knurled edge: 1 to 2.5% of the pixels come out more than 16
// levels off. The last 2x step's own filter leaves a handful.
TEST (PanelSharpness, AKnobBelowFullSizeStaysCloseToItsFrameAveragedDown)
{
    ol::ui::FilmKnob knob (ol::ui::knobL, 300);
    const int size = ol::ui::knobSizeForKind (ol::ui::knobL) + 4;
    knob.setSize (size, size);
    const auto strip = ol::ui::loadImage ("knobL");
    ASSERT_EQ (strip.getWidth(), 2 * size);

    for (const double scale : { 0.6, 0.75 })
    {
        SCOPED_TRACE ("scale " + juce::String (scale).toStdString());
        const int side = juce::roundToInt (size * scale);
        juce::Image drawn (juce::Image::RGB, side, side, true);
        {
            juce::Graphics g (drawn);
            g.addTransform (juce::AffineTransform::scale ((float) scale));
            knob.paint (g);
        }
        const int off = pixelsOffBy (drawn, averagedFrame (strip, knob.currentFrame(), side, 2.0 / scale), 16);
        std::printf ("scale %.2f: %d of the knob's %d pixels off its exact average by more than 16 levels\n", scale, off, side * side);
        EXPECT_LT (off, side * side * 6 / 1000);
    }
}
