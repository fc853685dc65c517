#include "BenchCases.h"

#include "processor/FactoryPrograms.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A fixed render for counting instructions under callgrind: one case (or the baseline)
// on the benchmark's blocks, a second of warm-up, then the measured blocks inside
// renderMeasuredBlocks, the one function tools/count-instructions.sh collects in.
//
//     orlune_render_cost --list
//     orlune_render_cost baseline | all-mod | <program index 0..36> | <case name>
//
// A program index counts from 0 as the case names do (Program/00_Init); the panel numbers the
// same programs from 1.

namespace
{
constexpr int warmUpBlocks = 94;   // about a second
constexpr int measuredBlocks = 375; // four seconds: eight beats, a 32-step lane of sixteenths

template <typename Render>
__attribute__ ((noinline)) void renderMeasuredBlocks (const juce::AudioBuffer<float>& signal,
                                                      juce::AudioBuffer<float>& block, Render&& render)
{
    for (int b = 0; b < measuredBlocks; ++b)
    {
        block.makeCopyOf (signal, true);
        render (block);
    }
}

template <typename Render>
void run (Render&& render)
{
    const auto signal = bench::makeTestBlock();
    juce::AudioBuffer<float> block (2, bench::blockSize);

    for (int b = 0; b < warmUpBlocks; ++b)
    {
        block.makeCopyOf (signal, true);
        render (block);
    }

    renderMeasuredBlocks (signal, block, render);
    std::printf ("measured stereo samples: %d\n", measuredBlocks * bench::blockSize);
}

const bench::ProcessorCase* findCase (const std::vector<bench::ProcessorCase>& cases, const std::string& wanted)
{
    std::string name = wanted;
    if (name == "all-mod")
        name = "EveryModulationSource";

    char* end = nullptr;
    const long number = std::strtol (wanted.c_str(), &end, 10);
    if (! wanted.empty() && *end == '\0' && number >= 0 && number < numFactoryPrograms)
        return &cases[(size_t) number]; // the programs come first, in program order

    for (const auto& c : cases)
        if (c.name == name)
            return &c;
    return nullptr;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s --list | baseline | all-mod | <program index 0..%d, the panel's number less one> | <case name>\n",
                      argv[0], numFactoryPrograms - 1);
        return 2;
    }

    const std::string wanted = argv[1];

    if (wanted == "baseline")
    {
        std::printf ("case: baseline\n");
        bench::BaselineChain chain;
        run ([&chain] (juce::AudioBuffer<float>& block) { chain.process (block); });
        return 0;
    }

    // The processor's parameters notify through JUCE's message machinery.
    juce::ScopedJuceInitialiser_GUI juceInit;
    const auto cases = bench::processorCases();

    if (wanted == "--list")
    {
        for (const auto& c : cases)
            std::printf ("%s\n", c.name.c_str());
        return 0;
    }

    const auto* processorCase = findCase (cases, wanted);
    if (processorCase == nullptr)
    {
        std::fprintf (stderr, "no case named %s (see --list)\n", wanted.c_str());
        return 2;
    }

    std::printf ("case: %s\n", processorCase->name.c_str());
    bench::ProcessorRig rig (*processorCase);
    run ([&rig] (juce::AudioBuffer<float>& block) { rig.process (block); });
    return 0;
}
