#include "BenchCases.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Cost of the plug-in's block processing per stereo sample on 512-sample blocks at
// 48 kHz, driven as a host drives it: parameters set on the processor and read through
// its per-block snapshot, a transport playing at 120 BPM. Next to it, a baseline of
// JUCE's 2x oversampler around its 24 dB ladder. Every case is repeated and reported
// by its median; both run under ScopedNoDenormals, as processBlock itself does.

namespace
{
constexpr int repetitions = 7;
const std::string baselineName = "Baseline/JuceLadderOversampled";

void setPerSampleCounter (benchmark::State& state)
{
    state.counters["per_sample"] = benchmark::Counter (bench::blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                            | benchmark::Counter::kInvert);
}

void BM_Baseline (benchmark::State& state)
{
    const auto signal = bench::makeTestBlock();
    juce::AudioBuffer<float> block (2, bench::blockSize);
    bench::BaselineChain chain;

    for (auto _ : state)
    {
        block.makeCopyOf (signal, true);
        chain.process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerSampleCounter (state);
}

void BM_Processor (benchmark::State& state, const bench::ProcessorCase& processorCase)
{
    const auto signal = bench::makeTestBlock();
    juce::AudioBuffer<float> block (2, bench::blockSize);
    bench::ProcessorRig rig (processorCase);

    for (auto _ : state)
    {
        block.makeCopyOf (signal, true);
        rig.process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerSampleCounter (state);
}

void registerCases()
{
    benchmark::RegisterBenchmark (baselineName.c_str(), BM_Baseline)->Repetitions (repetitions)->ReportAggregatesOnly (true);

    for (const auto& c : bench::processorCases())
        benchmark::RegisterBenchmark (("Processor/" + c.name).c_str(), BM_Processor, c)
            ->Repetitions (repetitions)
            ->ReportAggregatesOnly (true);
}

// Prints the usual table, then each case's median as a multiple of the baseline's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            // A single run (repetitions set to 1 on the command line) stands for its median.
            const bool median = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                                  : run.repetitions <= 1;
            if (! median || run.error_occurred)
                continue;

            const std::string name = run.run_name.function_name;
            if (times.count (name) == 0)
                order.push_back (name);
            times[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier (run.time_unit) * 1.0e9;
        }
    }

    void printRatios() const
    {
        const auto baseline = times.find (baselineName);
        if (baseline == times.end() || baseline->second <= 0.0)
            return;

        std::printf ("\nmedians\n%-40s %12s %8s\n", "case", "ns/sample", "x base");
        for (const auto& name : order)
        {
            const double nsPerBlock = times.at (name);
            std::printf ("%-40s %12.2f %8.2f\n", name.c_str(), nsPerBlock / bench::blockSize, nsPerBlock / baseline->second);
        }
    }

private:
    std::map<std::string, double> times; // median real time per block in ns
    std::vector<std::string> order;
};
} // namespace

int main (int argc, char** argv)
{
    // The processor's parameters notify through JUCE's message machinery.
    juce::ScopedJuceInitialiser_GUI juceInit;

    registerCases();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
