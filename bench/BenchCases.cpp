/*
 * Builds what the engine benchmark runs. It makes one fixed stereo test block, a list of named
 * setups that each put the processor into a known state, a baseline chain of JUCE's oversampler
 * around its ladder filter, and a rig that runs one prepared processor block by block. A rig takes
 * a case's setUp, then attaches its transport and prepares the processor. Each call to process
 * then renders one block and moves the transport on by that block's length.
 */
#include "BenchCases.h"

#include "engine/EngineEnums.h"
#include "processor/FactoryPrograms.h"
#include "processor/ParameterLayout.h"
#include "processor/ProgramApplication.h"

#include <cmath>
#include <cstdio>

namespace bench
{
juce::AudioBuffer<float> makeTestBlock()
{
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::Random random (7);
    float phaseL = 0.0f, phaseR = 0.3f;
    for (int i = 0; i < blockSize; ++i)
    {
        // At 48 kHz this adds about 0.00229 per sample, which gives a 110 Hz saw on the left and a
        // slightly detuned 110.7 Hz saw on the right, starting 0.3 of a cycle apart.
        phaseL += 110.0f / (float) rate;
        phaseR += 110.7f / (float) rate;
        phaseL -= std::floor (phaseL);
        phaseR -= std::floor (phaseR);
        // The saw spans ±0.2 and the noise adds ±0.025. The fixed seed 7 makes every run produce
        // the same block.
        audio.setSample (0, i, 0.2f * (2.0f * phaseL - 1.0f) + 0.05f * (random.nextFloat() - 0.5f));
        audio.setSample (1, i, 0.2f * (2.0f * phaseR - 1.0f) + 0.05f * (random.nextFloat() - 0.5f));
    }
    return audio;
}

namespace
{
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
        // The second LFO gets a negative depth, so it pushes its destinations the opposite way to
        // the first.
        setPlain (p, lfoParamID (lfo, "Depth"), lfo == 0 ? 0.5f : -0.4f);
        for (int d = 0; d < numModDestinations; ++d)
            setPlain (p, lfoDestParamID (lfo, d), 1.0f);
    }
}

std::string programCaseName (int index)
{
    char number[8];
    // The number is padded to two digits, so index 13 with the name "Acid Line" becomes
    // "Program/13_Acid_Line".
    std::snprintf (number, sizeof (number), "%02d_", index);
    return "Program/" + std::string (number)
         + juce::String (factoryPrograms()[index].name).replaceCharacter (' ', '_').toStdString();
}
} // namespace

std::vector<ProcessorCase> processorCases()
{
    std::vector<ProcessorCase> cases;

    // Each lambda captures index by value, so every case applies its own program.
    for (int index = 0; index < numFactoryPrograms; ++index)
        cases.push_back ({ programCaseName (index), [index] (OrluneProcessor& p) { p.applyPreset (index); } });

    cases.push_back ({ "EveryModulationSource", everyModulationSource });

    // This adds two cases per circuit, one with filter B off and one with it in parallel.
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

BaselineChain::BaselineChain()
    : oversampler (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true)
{
    oversampler.initProcessing (blockSize);
    // The ladder runs inside the oversampled stream, so it is prepared at twice the rate and twice
    // the block size.
    ladder.prepare ({ 2.0 * rate, (juce::uint32) (2 * blockSize), 2 });
    ladder.setMode (juce::dsp::LadderFilterMode::LPF24);
    ladder.setCutoffFrequencyHz (1000.0f);
    ladder.setResonance (0.45f);
}

void BaselineChain::process (juce::AudioBuffer<float>& block) noexcept
{
    // processBlock runs under the same guard.
    juce::ScopedNoDenormals noDenormals;
    juce::dsp::AudioBlock<float> audio (block);
    // up refers to the oversampler's own buffer. processSamplesDown then writes the filtered
    // result back into block.
    auto up = oversampler.processSamplesUp (audio);
    ladder.process (juce::dsp::ProcessContextReplacing<float> (up));
    oversampler.processSamplesDown (audio);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ProcessorRig::PlayingTransport::getPosition() const
{
    PositionInfo info;
    info.setBpm (tempo);
    info.setPpqPosition (ppq);
    info.setIsPlaying (true);
    return info;
}

ProcessorRig::ProcessorRig (const ProcessorCase& processorCase)
{
    // The case's parameters are set before prepareToPlay, so preparation starts from that state.
    processorCase.setUp (processor);
    processor.setPlayHead (&transport);
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
}

ProcessorRig::~ProcessorRig()
{
    // The transport is destroyed before the processor, so the processor must stop pointing at it
    // first.
    processor.setPlayHead (nullptr);
}

void ProcessorRig::process (juce::AudioBuffer<float>& block)
{
    processor.processBlock (block, midi);
    // At 120 BPM, one 512-sample block at 48 kHz is 2 × 512 / 48000 ≈ 0.0213 beats.
    transport.ppq += tempo / 60.0 * blockSize / rate;
}
} // namespace bench
