#pragma once

#include "processor/OrluneProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <functional>
#include <string>
#include <vector>

// What the benchmark and the instruction counter both run: the plug-in driven as a host
// drives it (parameters set on the processor, a transport playing at 120 BPM, 512-sample
// stereo blocks at 48 kHz) and, beside it, JUCE's 2x oversampler around its 24 dB ladder.

namespace bench
{
constexpr double rate = 48000.0;
constexpr double tempo = 120.0;
constexpr int blockSize = 512;

// A bright stereo test signal at about -12 dBFS: two detuned saws with noise, one block
// long; every rendered block starts from a copy of it.
juce::AudioBuffer<float> makeTestBlock();

struct ProcessorCase
{
    std::string name;
    std::function<void (OrluneProcessor&)> setUp;
};

// Every factory program ("Program/13_Acid_Line"), every modulation source at once, and
// the Init program on each circuit with filter B off and in parallel.
std::vector<ProcessorCase> processorCases();

// JUCE's 2x half-band IIR oversampler around its LadderFilter LPF24.
class BaselineChain
{
public:
    BaselineChain();
    void process (juce::AudioBuffer<float>& block) noexcept;

private:
    juce::dsp::Oversampling<float> oversampler;
    juce::dsp::LadderFilter<float> ladder;
};

// A prepared processor on a playing transport that moves on by one block per call.
class ProcessorRig
{
public:
    explicit ProcessorRig (const ProcessorCase& processorCase);
    ~ProcessorRig();
    void process (juce::AudioBuffer<float>& block);

private:
    class PlayingTransport : public juce::AudioPlayHead
    {
    public:
        juce::Optional<PositionInfo> getPosition() const override;
        double ppq = 0.0;
    };

    OrluneProcessor processor;
    PlayingTransport transport;
    juce::MidiBuffer midi;
};
} // namespace bench
