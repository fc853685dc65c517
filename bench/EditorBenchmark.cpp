#include "editor/PanelLayout.h"
#include "processor/OrluneProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <fstream>

// The editor's costs on the message thread: opening it (construction and the first full
// paint at scale 1, with and without the decoded images already in the image cache), a
// repaint of the region a 33 ms tick redraws, and the memory the first editor takes.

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

// What one tick redraws: the response display, every tick, at scale 1.
void tickRepaint (benchmark::State& state)
{
    OrluneProcessor processor;
    auto editor = openAtScaleOne (processor);
    juce::Image target (juce::Image::ARGB, scaleOneWidth, scaleOneHeight, true);
    const auto& scope = ol::ui::scopeBox;

    for (auto _ : state)
    {
        paintRegion (*editor, target, { scope.x, scope.y, scope.w, scope.h });
        benchmark::DoNotOptimize (target.getPixelAt (scope.x, scope.y));
    }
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
BENCHMARK (tickRepaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (fullRepaint)->Unit (benchmark::kMillisecond);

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
