#include "engine/AudioEngine.h"
#include "engine/EngineTypes.h"
#include "engine/Pattern.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Cost of the engine's process per stereo sample on 512-sample blocks at 48 kHz,
// next to a baseline of JUCE's 2x oversampler around its 24 dB ladder. Both run
// under ScopedNoDenormals, as the processor's processBlock does.

namespace
{
constexpr double benchRate = 48000.0;
constexpr int blockSize = 512;

const char* const circuitNames[numCircuits] = { "Clean", "Ladder", "Acid", "Scream", "Comb", "Vowel" };

// A bright stereo test signal at about -12 dBFS: two detuned saws with noise.
struct TestSignal
{
    std::vector<float> left, right;

    TestSignal() : left ((size_t) blockSize), right ((size_t) blockSize)
    {
        juce::Random random (7);
        float phaseL = 0.0f, phaseR = 0.3f;
        for (int i = 0; i < blockSize; ++i)
        {
            phaseL += 110.0f / (float) benchRate;
            phaseR += 110.7f / (float) benchRate;
            phaseL -= std::floor (phaseL);
            phaseR -= std::floor (phaseR);
            left[(size_t) i] = 0.2f * (2.0f * phaseL - 1.0f) + 0.05f * (random.nextFloat() - 0.5f);
            right[(size_t) i] = 0.2f * (2.0f * phaseR - 1.0f) + 0.05f * (random.nextFloat() - 0.5f);
        }
    }
};

struct StereoBlock
{
    std::vector<float> left = std::vector<float> ((size_t) blockSize);
    std::vector<float> right = std::vector<float> ((size_t) blockSize);
    float* channels[2] = { left.data(), right.data() };

    void load (const TestSignal& signal) noexcept
    {
        std::copy (signal.left.begin(), signal.left.end(), left.begin());
        std::copy (signal.right.begin(), signal.right.end(), right.begin());
    }
};

void setPerSampleCounter (benchmark::State& state)
{
    state.counters["per_sample"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                      | benchmark::Counter::kInvert);
}

void BM_Baseline (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const TestSignal signal;
    StereoBlock block;

    juce::dsp::Oversampling<float> oversampler (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampler.initProcessing (blockSize);

    juce::dsp::LadderFilter<float> ladder;
    ladder.prepare ({ 2.0 * benchRate, (juce::uint32) (2 * blockSize), 2 });
    ladder.setMode (juce::dsp::LadderFilterMode::LPF24);
    ladder.setCutoffFrequencyHz (1000.0f);
    ladder.setResonance (0.45f);

    for (auto _ : state)
    {
        block.load (signal);
        juce::dsp::AudioBlock<float> audio (block.channels, 2, (size_t) blockSize);
        auto up = oversampler.processSamplesUp (audio);
        ladder.process (juce::dsp::ProcessContextReplacing<float> (up));
        oversampler.processSamplesDown (audio);
        benchmark::DoNotOptimize (block.left.data());
        benchmark::ClobberMemory();
    }
    setPerSampleCounter (state);
}

// circuit < 0 keeps the default program's circuit and filter B setting.
void BM_Engine (benchmark::State& state, int circuit, bool bOn)
{
    juce::ScopedNoDenormals noDenormals;
    const TestSignal signal;
    StereoBlock block;

    Pattern pattern;
    resetPattern (pattern);
    AudioEngine engine;
    engine.pattern = &pattern;
    engine.prepare (benchRate);

    EngineParams params; // the defaults are those of the default program
    if (circuit >= 0)
    {
        params.circuit = circuit;
        params.filterBOn = bOn;
        params.routing = 1; // parallel: both filters on every channel
    }

    TransportInfo transport;
    transport.playing = true;
    transport.bpm = 120.0;
    double ppq = 0.0;

    for (auto _ : state)
    {
        block.load (signal);
        transport.ppqPosition = ppq;
        engine.process (block.channels, 2, blockSize, nullptr, 0, transport, params, nullptr, 0);
        ppq += transport.bpm / 60.0 * blockSize / benchRate;
        benchmark::DoNotOptimize (block.left.data());
        benchmark::ClobberMemory();
    }
    setPerSampleCounter (state);
}

BENCHMARK (BM_Baseline)->Name ("Baseline/JuceLadderOversampled");
void registerEngineCases()
{
    benchmark::RegisterBenchmark ("Engine/DefaultProgram", BM_Engine, -1, false);
    for (int circuit = 0; circuit < numCircuits; ++circuit)
        for (bool bOn : { false, true })
            benchmark::RegisterBenchmark ((std::string ("Engine/") + circuitNames[circuit] + (bOn ? "/B_parallel" : "/B_off")).c_str(),
                                          BM_Engine, circuit, bOn);
}

// Prints the usual table, then each engine case as a multiple of the baseline.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
            {
                const std::string name = run.benchmark_name();
                if (times.count (name) == 0)
                    order.push_back (name);
                times[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier (run.time_unit) * 1.0e9;
            }
    }

    void printRatios() const
    {
        const auto baseline = times.find ("Baseline/JuceLadderOversampled");
        if (baseline == times.end() || baseline->second <= 0.0)
            return;

        std::printf ("\n%-32s %12s %8s\n", "case", "ns/sample", "x base");
        for (const auto& name : order)
        {
            const double nsPerBlock = times.at (name);
            std::printf ("%-32s %12.2f %8.2f\n", name.c_str(), nsPerBlock / blockSize, nsPerBlock / baseline->second);
        }
    }

private:
    std::map<std::string, double> times; // real time per block in ns
    std::vector<std::string> order;
};
} // namespace

int main (int argc, char** argv)
{
    registerEngineCases();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
