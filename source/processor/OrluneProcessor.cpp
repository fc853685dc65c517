/*
 * Audio processor with stereo main in and out and an optional stereo sidechain. Each block reads
 * the transport, collects note events into a fixed array, refreshes the engine parameters and runs
 * the engine in place on the main bus. Bypass takes the same path with a flag set on the engine.
 */
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

#include <algorithm>

OrluneProcessor::OrluneProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false)),
      parameters (*this, nullptr, "PARAMS", createParameterLayout())
{
    // The engine keeps a pointer to this member pattern, so it is reset before the engine is
    // pointed at it and before any preset loads.
    resetPattern (pattern);
    engine.pattern = &pattern;
    paramValues.fetch (parameters);
    applyPreset (0);

    // Known before the first prepare, so no host sees the latency change when audio starts.
    setLatencySamples (AudioEngine::oversamplerLatency());
}

OrluneProcessor::~OrluneProcessor() = default;

bool OrluneProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& mainIn = layouts.getMainInputChannelSet();
    const auto& mainOut = layouts.getMainOutputChannelSet();

    // Main input must match main output and be mono or stereo; a sidechain may be disabled, mono
    // or stereo.
    if (mainIn != mainOut)
        return false;
    if (mainOut != juce::AudioChannelSet::mono() && mainOut != juce::AudioChannelSet::stereo())
        return false;

    if (layouts.inputBuses.size() > 1)
    {
        const auto& sidechain = layouts.getChannelSet (true, 1);
        if (! sidechain.isDisabled() && sidechain != juce::AudioChannelSet::mono()
            && sidechain != juce::AudioChannelSet::stereo())
            return false;
    }

    return true;
}

void OrluneProcessor::prepareToPlay (double sampleRate, int)
{
    // A zero or negative host rate falls back to 44100.
    engine.prepare (sampleRate > 0.0 ? sampleRate : 44100.0);
    setLatencySamples (engine.latencySamples);
    // Clears the hold countdown so it does not carry over from the previous rate.
    sidechainHold = 0;
}

void OrluneProcessor::reset()
{
    engine.reset();
}

TransportInfo OrluneProcessor::readTransport()
{
    TransportInfo transport;

    if (auto* head = getPlayHead())
    {
        // Playing is only set when a beat position exists, so without one it keeps its default.
        if (const auto info = head->getPosition())
        {
            if (const auto tempo = info->getBpm())
                transport.bpm = *tempo;

            if (const auto ppq = info->getPpqPosition())
            {
                transport.ppqPosition = *ppq;
                transport.playing = info->getIsPlaying();
            }
        }
    }

    // A missing, non-finite or tiny tempo (1 bpm or less) becomes 120.
    if (! std::isfinite (transport.bpm) || transport.bpm <= 1.0)
        transport.bpm = 120.0;

    return transport;
}

int OrluneProcessor::collectTriggerEvents (const juce::MidiBuffer& midi) noexcept
{
    int count = 0;

    for (const auto metadata : midi)
    {
        // Events beyond maxTriggerEvents in one block are dropped.
        if (count >= maxTriggerEvents)
            break;

        // Note messages are three bytes; anything longer (system exclusive) is
        // skipped before it becomes a MidiMessage, which would allocate for it.
        if (metadata.numBytes > 3)
            continue;

        const auto message = metadata.getMessage();
        auto& slot = triggerEvents[count];

        if (message.isNoteOn())
        {
            // A velocity floor of 0.05, so a note-on with velocity 1 (1/127, about 0.008) still
            // counts at 0.05.
            slot = { metadata.samplePosition, true, std::max (message.getFloatVelocity(), 0.05f), false };
            ++count;
        }
        else if (message.isNoteOff (true))
        {
            slot = { metadata.samplePosition, false, 0.0f, false };
            ++count;
        }
        else if (message.isAllNotesOff() || message.isAllSoundOff())
        {
            // A host's panic lets go of every held note.
            slot = { metadata.samplePosition, false, 0.0f, true };
            ++count;
        }
    }

    return count;
}

void OrluneProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    renderBlock (buffer, midi, false);
}

void OrluneProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    renderBlock (buffer, midi, true);
}

void OrluneProcessor::renderBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed)
{
    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();
    if (n <= 0)
        return;

    auto main = getBusBuffer (buffer, false, 0);
    const int mainChannels = std::min (main.getNumChannels(), 2);
    if (mainChannels == 0)
        return;

    const float* sidechainPointers[2] = { nullptr, nullptr };
    int sidechainChannels = 0;

    if (getBusCount (true) > 1)
    {
        auto sidechain = getBusBuffer (buffer, true, 1);
        sidechainChannels = std::min (sidechain.getNumChannels(), 2);

        if (sidechainChannels > 0)
        {
            float peak = 0.0f;
            for (int ch = 0; ch < sidechainChannels; ++ch)
            {
                sidechainPointers[ch] = sidechain.getReadPointer (ch);
                peak = std::max (peak, sidechain.getMagnitude (ch, 0, n));
            }

            // Any sidechain peak above 1e-5 restarts a one-second hold (48000 samples at 48 kHz).
            // Silence counts it down by block length, so at 512-sample blocks about 94 silent
            // blocks pass before the sidechain is dropped and the engine gets null.
            if (peak > 1e-5f)
                sidechainHold = (int) getSampleRate();
            else
                sidechainHold = std::max (sidechainHold - n, 0);

            if (sidechainHold == 0)
                sidechainChannels = 0;
        }
    }

    const TransportInfo transport = readTransport();
    // Stored atomically with relaxed order so another thread can read the lone value without a
    // lock.
    hostBpm.store (transport.bpm, std::memory_order_relaxed);

    const int numEvents = collectTriggerEvents (midi);
    updateEngineParams (paramValues, engineParams);
    engine.setBypassed (bypassed);

    engine.process (main.getArrayOfWritePointers(), mainChannels, n,
                    sidechainChannels > 0 ? sidechainPointers : nullptr, sidechainChannels,
                    transport, engineParams, triggerEvents, numEvents);

    // The engine writes at most two channels; any extra main channels are cleared.
    for (int ch = mainChannels; ch < main.getNumChannels(); ++ch)
        main.clear (ch, 0, n);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OrluneProcessor();
}
