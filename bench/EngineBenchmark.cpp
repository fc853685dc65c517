#include "engine/EngineEnums.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"
#include "processor/ProgramApplication.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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
constexpr double benchRate = 48000.0;
constexpr double benchTempo = 120.0;
constexpr int blockSize = 512;
constexpr int repetitions = 7;
const std::string baselineName = "Baseline/JuceLadderOversampled";

// A bright stereo test signal at about -12 dBFS: two detuned saws with noise.
struct TestSignal
{
    juce::AudioBuffer<float> audio { 2, blockSize };

    TestSignal()
    {
        juce::Random random (7);
        float phaseL = 0.0f, phaseR = 0.3f;
        for (int i = 0; i < blockSize; ++i)
        {
            phaseL += 110.0f / (float) benchRate;
            phaseR += 110.7f / (float) benchRate;
            phaseL -= std::floor (phaseL);
            phaseR -= std::floor (phaseR);
            audio.setSample (0, i, 0.2f * (2.0f * phaseL - 1.0f) + 0.05f * (random.nextFloat() - 0.5f));
            audio.setSample (1, i, 0.2f * (2.0f * phaseR - 1.0f) + 0.05f * (random.nextFloat() - 0.5f));
        }
    }
};

// A host transport that plays on by one block per call.
class PlayingTransport : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (benchTempo);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }

    void advance() noexcept { ppq += benchTempo / 60.0 * blockSize / benchRate; }

private:
    double ppq = 0.0;
};

void setPerSampleCounter (benchmark::State& state)
{
    state.counters["per_sample"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                      | benchmark::Counter::kInvert);
}

void setPlain (OrluneProcessor& p, const juce::String& id, float value)
{
    setParameterFromPlainValue (p.parameters, id, value);
}

// The Init program with every modulation source moving the filters: all four lanes
// with depth (cutoff, resonance, level, pan), both LFOs on all six destinations, the
// filter envelope and the VCA, the input follower with audio hits, and the drift.
// Filter B is on in parallel, so the spacing destinations have something to move.
void everyModulationSource (OrluneProcessor& p)
{
    p.applyPreset (0);
    setPlain (p, "bOn", 1.0f);
    setPlain (p, "routing", (float) FilterRouting::parallel);
    setPlain (p, "fAmt", 0.5f);
    setPlain (p, "vca", 1.0f);
    setPlain (p, "follow", 0.5f);
    setPlain (p, "trigSrc", (float) TriggerSource::both);
    setPlain (p, "drift", 0.5f);

    for (int lane = 1; lane < 4; ++lane)
        setPlain (p, laneParamID (lane, "depth"), 0.5f);

    for (int lfo = 0; lfo < 2; ++lfo)
    {
        setPlain (p, lfoParamID (lfo, "Depth"), lfo == 0 ? 0.5f : -0.4f);
        for (int d = 0; d < numModDestinations; ++d)
            setPlain (p, lfoDestParamID (lfo, d), 1.0f);
    }
}

struct ProcessorCase
{
    std::string name;
    std::function<void (OrluneProcessor&)> setUp;
};

// One entry per case; a case sets the processor up the way its program would.
std::vector<ProcessorCase> processorCases()
{
    std::vector<ProcessorCase> cases {
        { "Init", [] (OrluneProcessor& p) { p.applyPreset (0); } },
        { "EveryModulationSource", everyModulationSource },
    };

    for (int circuit = 0; circuit < numCircuits; ++circuit)
        for (const bool bOn : { false, true })
            cases.push_back ({ "Init/" + circuitNames()[circuit].toStdString() + (bOn ? "/B_parallel" : "/B_off"),
                               [circuit, bOn] (OrluneProcessor& p)
                               {
                                   p.applyPreset (0);
                                   setPlain (p, "circuit", (float) circuit);
                                   setPlain (p, "bOn", bOn ? 1.0f : 0.0f);
                                   setPlain (p, "routing", (float) FilterRouting::parallel);
                               } });
    return cases;
}

void BM_Baseline (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const TestSignal signal;
    juce::AudioBuffer<float> block (2, blockSize);

    juce::dsp::Oversampling<float> oversampler (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampler.initProcessing (blockSize);

    juce::dsp::LadderFilter<float> ladder;
    ladder.prepare ({ 2.0 * benchRate, (juce::uint32) (2 * blockSize), 2 });
    ladder.setMode (juce::dsp::LadderFilterMode::LPF24);
    ladder.setCutoffFrequencyHz (1000.0f);
    ladder.setResonance (0.45f);

    for (auto _ : state)
    {
        block.makeCopyOf (signal.audio, true);
        juce::dsp::AudioBlock<float> audio (block);
        auto up = oversampler.processSamplesUp (audio);
        ladder.process (juce::dsp::ProcessContextReplacing<float> (up));
        oversampler.processSamplesDown (audio);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerSampleCounter (state);
}

void BM_Processor (benchmark::State& state, const ProcessorCase& processorCase)
{
    const TestSignal signal;
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    OrluneProcessor processor;
    processorCase.setUp (processor);
    PlayingTransport transport;
    processor.setPlayHead (&transport);
    processor.setRateAndBufferSizeDetails (benchRate, blockSize);
    processor.prepareToPlay (benchRate, blockSize);

    for (auto _ : state)
    {
        block.makeCopyOf (signal.audio, true);
        processor.processBlock (block, midi);
        transport.advance();
        benchmark::DoNotOptimize (block.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    setPerSampleCounter (state);
    processor.setPlayHead (nullptr);
}

void registerCases()
{
    benchmark::RegisterBenchmark (baselineName.c_str(), BM_Baseline)->Repetitions (repetitions)->ReportAggregatesOnly (true);

    for (const auto& c : processorCases())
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
            std::printf ("%-40s %12.2f %8.2f\n", name.c_str(), nsPerBlock / blockSize, nsPerBlock / baseline->second);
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
