#include "editor/EditorSize.h"
#include "editor/OrluneEditor.h"
#include "editor/Panel.h"
#include "editor/PanelLayout.h"
#include "editor/widgets/Scope.h"
#include "processor/OrluneProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <fstream>

// The editor's costs on the message thread: opening it (construction and the first full
// paint at scale 1, with and without the decoded images already in the image cache), a
// repaint of the region a 33 ms tick redraws at scales from 0.6 to 1.5, the response display's
// own paint at both scales, one whole tick with every repaint it asks for while audio
// plays, and the memory the first editor takes.

namespace
{
constexpr int scaleOneWidth = ol::ui::panelWidth, scaleOneHeight = ol::ui::panelHeight;

std::unique_ptr<juce::AudioProcessorEditor> openAtScaleOne (OrluneProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setSize (scaleOneWidth, scaleOneHeight);
    return editor;
}

void paintRegion (juce::Component& editor, juce::Image& target, juce::Rectangle<int> region)
{
    juce::Graphics g (target);
    g.reduceClipRegion (region);
    editor.paintEntireComponent (g, true);
}

// Opening: construction and the first full paint. Cold drops the decoded images first,
// as for the first editor a host opens.
void openEditor (benchmark::State& state)
{
    const bool cold = state.range (0) != 0;
    OrluneProcessor processor;
    juce::Image target (juce::Image::ARGB, scaleOneWidth, scaleOneHeight, true);

    for (auto _ : state)
    {
        if (cold)
        {
            state.PauseTiming();
            juce::ImageCache::releaseUnusedImages();
            state.ResumeTiming();
        }

        auto editor = openAtScaleOne (processor);
        paintRegion (*editor, target, target.getBounds());
        benchmark::DoNotOptimize (target.getPixelAt (10, 10));

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetLabel (cold ? "images decoded" : "images cached");
}

double scaleArgument (const benchmark::State& state)
{
    return (double) state.range (0) / 100.0;
}

// The response display's area at a scale, in window pixels, rounded outwards.
juce::Rectangle<int> scopeArea (double scale)
{
    const auto& b = ol::ui::scopeBox;
    return juce::Rectangle<float> ((float) b.x, (float) b.y, (float) b.w, (float) b.h)
        .transformedBy (juce::AffineTransform::scale ((float) scale))
        .getSmallestIntegerContainer();
}

// A resonant split pair of filters, two curves, and a cutoff lane with a band and ticks:
// the display's most expensive picture.
void busyDisplay (OrluneProcessor& processor)
{
    const auto set = [&] (const char* id, float plain)
    {
        auto* p = processor.parameters.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    };
    set ("circuit", 1.0f);
    set ("bOn", 1.0f);
    set ("routing", 2.0f);
    set ("typeB", 2.0f);
    processor.engine.readout.resonanceA.store (0.8f);
    processor.engine.readout.resonanceB.store (0.6f);
}

// The response display repainted whole, with the face under it, as a tick repaints it after a
// change of circuit, mode or lane, and at the most while a program plays.
void tickRepaint (benchmark::State& state)
{
    const double scale = scaleArgument (state);
    OrluneProcessor processor;
    busyDisplay (processor);
    auto editor = openAtScaleOne (processor);
    const auto size = ol::ui::editorSizeForScale (scale);
    editor->setSize (size.x, size.y);
    juce::Image target (juce::Image::ARGB, size.x, size.y, true);
    const auto area = scopeArea (scale);

    for (auto _ : state)
    {
        paintRegion (*editor, target, area);
        benchmark::DoNotOptimize (target.getPixelAt (area.getX(), area.getY()));
    }
    state.SetLabel ("scale " + std::to_string (scale).substr (0, 4));
}

// The response display's paint alone: grid, band, curves, texts and glass.
void scopePaint (benchmark::State& state)
{
    const double scale = scaleArgument (state);
    OrluneProcessor processor;
    busyDisplay (processor);
    ol::ui::Scope scope (processor);
    scope.setSize (ol::ui::scopeBox.w, ol::ui::scopeBox.h);
    const auto area = scopeArea (scale);
    juce::Image target (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        scope.paint (g);
        benchmark::DoNotOptimize (target.getPixelAt (10, 10));
    }
    state.SetLabel ("scale " + std::to_string (scale).substr (0, 4));
}

// The whole panel redrawn, as after a program change.
void fullRepaint (benchmark::State& state)
{
    OrluneProcessor processor;
    auto editor = openAtScaleOne (processor);
    juce::Image target (juce::Image::ARGB, scaleOneWidth, scaleOneHeight, true);

    for (auto _ : state)
    {
        paintRegion (*editor, target, target.getBounds());
        benchmark::DoNotOptimize (target.getPixelAt (10, 10));
    }
}

// Collects the areas the editor and its children ask to have repainted, as a window would,
// so that a tick's repaints can be painted without a window on the screen.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    juce::RectangleList<int> dirty;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        dirty.add (area);
        return true;
    }
    void releaseResources() override {}
};

// One 33 ms tick at scale 1: the timer's work and the painting of every area it asked to
// have redrawn, with 33 ms of audio through a playing program between ticks (not timed),
// so lamps flash, the needle moves and the step LEDs follow.
void panelTick (benchmark::State& state)
{
    OrluneProcessor processor;
    processor.applyPreset (13);  // "Acid Line": a lane on the cutoff, steps firing the filter envelope
    constexpr int blockSize = 512;
    processor.prepareToPlay (48000.0, blockSize);

    auto editor = openAtScaleOne (processor);
    auto& panel = *dynamic_cast<OrluneEditor&> (*editor).getPanel();
    panel.stopTimer();  // ticks come from the loop below only
    auto* recorder = new RepaintRecorder();
    editor->setCachedComponentImage (recorder);
    editor->setVisible (true);  // an invisible component drops its repaints
    juce::Image target (juce::Image::ARGB, scaleOneWidth, scaleOneHeight, true);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random noise (7);
    double pixels = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int block = 0; block < 3; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    audio.setSample (ch, i, (noise.nextFloat() * 2.0f - 1.0f) * 0.25f);
            processor.processBlock (audio, midi);
        }
        recorder->dirty.clear();
        state.ResumeTiming();

        panel.timerCallback();
        {
            juce::Graphics g (target);
            g.reduceClipRegion (recorder->dirty);
            editor->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (target.getPixelAt (10, 10));

        state.PauseTiming();
        for (const auto& area : recorder->dirty)
            pixels += (double) area.getWidth() * area.getHeight();
        state.ResumeTiming();
    }
    state.counters["pixelsPerTick"] = benchmark::Counter (pixels, benchmark::Counter::kAvgIterations);
}

double residentMegabytes()
{
    // Resident pages of this process (Linux); 0 where that is not readable.
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    if (! (statm >> pages >> resident))
        return 0.0;
    return (double) resident * 4096.0 / (1024.0 * 1024.0);
}

// Memory the first editor adds, decoded images included, and what a second one adds.
void editorMemory (benchmark::State& state)
{
    OrluneProcessor first, second;
    juce::Image target (juce::Image::ARGB, scaleOneWidth, scaleOneHeight, true);
    double firstMB = 0.0, secondMB = 0.0;

    for (auto _ : state)
    {
        juce::ImageCache::releaseUnusedImages();
        const double before = residentMegabytes();
        auto a = openAtScaleOne (first);
        paintRegion (*a, target, target.getBounds());
        const double afterFirst = residentMegabytes();
        auto b = openAtScaleOne (second);
        paintRegion (*b, target, target.getBounds());
        firstMB = afterFirst - before;
        secondMB = residentMegabytes() - afterFirst;
    }
    state.counters["firstEditorMB"] = firstMB;
    state.counters["secondEditorMB"] = secondMB;
}
} // namespace

// Memory first, before the other cases have grown the heap it would reuse.
BENCHMARK (editorMemory)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (openEditor)->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (tickRepaint)->Arg (60)->Arg (75)->Arg (100)->Arg (150)->Unit (benchmark::kMicrosecond);
BENCHMARK (scopePaint)->Arg (100)->Arg (150)->Unit (benchmark::kMicrosecond);
BENCHMARK (fullRepaint)->Unit (benchmark::kMillisecond);
BENCHMARK (panelTick)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
