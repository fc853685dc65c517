/*
 * Hosts one VST3 plug-in without a window. load builds the instance from the first type found in
 * the bundle. setLayout chooses the main and side-chain channel counts. render drives the plug-in
 * block by block through a play head that follows the rendered position, feeding it input,
 * side-chain and MIDI notes and collecting its main output. Host states wrap the plug-in's chunk
 * in a base64 XML element, and the last functions wrap, unwrap and read that form.
 */
#include "PluginHost.h"

#include <algorithm>
#include <cstring>

namespace orlune::host
{
namespace
{
// A transport that advances with the rendered samples, in 4/4.
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    RenderPlayHead (double rate, double tempo, bool isPlaying, double startPpq)
        : sampleRate (rate), bpm (tempo), playing (isPlaying), ppqAtStart (startPpq) {}

    void setSamplePosition (juce::int64 samples) noexcept { position = samples; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        // The position in quarter notes is seconds times bpm / 60 from the starting position:
        // 96000 samples at 48000 Hz and 120 bpm is 2 s, or 4 beats. When stopped, the beat
        // position stays at its start while the sample time still moves.
        const double ppq = ppqAtStart
                           + (playing ? (double) position / sampleRate * bpm / 60.0 : 0.0);

        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (position);
        info.setTimeInSeconds ((double) position / sampleRate);
        info.setPpqPosition (ppq);
        // In 4/4 a bar is four quarter notes, so a position of 6.5 gives a bar start of 4.
        info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
        info.setIsPlaying (playing);
        return info;
    }

private:
    double sampleRate, bpm;
    bool playing;
    double ppqAtStart;
    juce::int64 position = 0;
};

// A count of 0 turns the bus off, which is how a render with no side-chain is asked for.
juce::AudioChannelSet channelSetFor (int channels)
{
    switch (channels)
    {
        case 0:  return juce::AudioChannelSet::disabled();
        case 1:  return juce::AudioChannelSet::mono();
        case 2:  return juce::AudioChannelSet::stereo();
        default: return juce::AudioChannelSet::discreteChannels (channels);
    }
}

// Adds each note-on and note-off only to the block that holds its sample, at its offset from the
// block start, on MIDI channel 1. A note that starts at 1000 with 512-sample blocks goes into the
// block from 512, at offset 488.
void addNotesInBlock (const std::vector<NoteEvent>& notes, juce::int64 blockStart, int blockLength,
                      juce::MidiBuffer& midi)
{
    const auto blockEnd = blockStart + blockLength;

    for (const auto& note : notes)
    {
        if (note.onSample >= blockStart && note.onSample < blockEnd)
            midi.addEvent (juce::MidiMessage::noteOn (1, note.note, note.velocity),
                           (int) (note.onSample - blockStart));

        if (note.offSample >= blockStart && note.offSample < blockEnd)
            midi.addEvent (juce::MidiMessage::noteOff (1, note.note),
                           (int) (note.offSample - blockStart));
    }
}
} // namespace

PluginHost::PluginHost (std::unique_ptr<juce::AudioPluginInstance> p, juce::PluginDescription d)
    : instance (std::move (p)), desc (std::move (d))
{
}

// The play head can be a local object in render, so the instance is left pointing at nothing.
PluginHost::~PluginHost()
{
    instance->setPlayHead (nullptr);
}

std::unique_ptr<PluginHost> PluginHost::load (const juce::File& bundle, juce::String& error)
{
    if (! bundle.exists())
    {
        error = "no plug-in bundle at " + bundle.getFullPathName();
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
    {
        error = "no VST3 plug-in could be read from " + bundle.getFullPathName();
        return nullptr;
    }

    // The instance is first built at 48000 Hz with 512-sample blocks; render prepares it again at
    // the rate and block size it needs.
    auto instance = format.createInstanceFromDescription (*types[0], 48000.0, 512, error);

    if (instance == nullptr)
    {
        // The format may have filled in error already, and a message is supplied only when it has
        // not.
        if (error.isEmpty())
            error = "the plug-in in " + bundle.getFullPathName() + " could not be created";
        return nullptr;
    }

    return std::unique_ptr<PluginHost> (new PluginHost (std::move (instance), *types[0]));
}

// The main input and output get the same channel set, and the side-chain is always the second
// input bus. Asking for side-chain channels from a plug-in with a single input bus fails without
// changing anything, and otherwise the result is whether the plug-in accepted the layout.
bool PluginHost::setLayout (int mainChannels, int sidechainChannels)
{
    auto layout = instance->getBusesLayout();

    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;

    layout.inputBuses.getReference (0) = channelSetFor (mainChannels);
    layout.outputBuses.getReference (0) = channelSetFor (mainChannels);

    if (layout.inputBuses.size() > 1)
        layout.inputBuses.getReference (1) = channelSetFor (sidechainChannels);
    else if (sidechainChannels > 0)
        return false;

    return instance->setBusesLayout (layout);
}

void PluginHost::pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The rate and block size are set on the instance first and then passed to prepareToPlay.
void PluginHost::prepare (double sampleRate, int maximumBlockSize)
{
    instance->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    instance->prepareToPlay (sampleRate, maximumBlockSize);
}

void PluginHost::release()
{
    instance->releaseResources();
}

bool PluginHost::render (const juce::AudioBuffer<float>& input, const RenderSettings& settings,
                         juce::AudioBuffer<float>& output, juce::String& error)
{
    const int mainChannels = input.getNumChannels();
    const int sidechainChannels = settings.sidechain != nullptr ? settings.sidechain->getNumChannels() : 0;

    // The layout follows the buffers: a stereo input with a mono side-chain asks for 2 main
    // channels and 1 side-chain channel.
    if (! setLayout (mainChannels, sidechainChannels))
    {
        error = "the plug-in does not accept " + juce::String (mainChannels) + " main channel(s) with "
                + (sidechainChannels > 0 ? juce::String (sidechainChannels) + " side-chain channel(s)"
                                         : juce::String ("no side-chain"));
        return false;
    }

    // Sizes of zero or less are dropped; render then prepares for the largest size left and cycles
    // through them all in order.
    std::vector<int> blockSizes;
    for (const int size : settings.blockSizes)
        if (size > 0)
            blockSizes.push_back (size);

    if (blockSizes.empty())
    {
        error = "no usable block size";
        return false;
    }

    const int maxBlock = *std::max_element (blockSizes.begin(), blockSizes.end());
    // The render runs for the input's length plus the tail: 1000 input samples with a 100-sample
    // tail and 512-sample blocks give blocks of 512, 512 and 76.
    const auto total = (juce::int64) input.getNumSamples() + settings.tailSamples;

    RenderPlayHead playHead (settings.sampleRate, settings.bpm, settings.playing, settings.startPpq);
    instance->setPlayHead (&playHead);
    instance->setNonRealtime (true);
    prepare (settings.sampleRate, maxBlock);

    // Side-chain channels come straight after the main channels in the one buffer handed to
    // processBlock.
    const int bufferChannels = std::max (mainChannels + sidechainChannels, mainChannels);
    juce::AudioBuffer<float> block (bufferChannels, maxBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);

    output.setSize (mainChannels, (int) total);
    output.clear();

    // Copies what the source has at this position and leaves the rest of the block silent, so the
    // tail and any side-chain shorter than the input feed zeros. A null source gives silence on
    // its channels.
    auto copyIn = [] (const juce::AudioBuffer<float>* source, int sourceChannels, juce::AudioBuffer<float>& dest,
                      int firstDestChannel, juce::int64 start, int length)
    {
        for (int ch = 0; ch < sourceChannels; ++ch)
        {
            dest.clear (firstDestChannel + ch, 0, length);

            if (source == nullptr || start >= source->getNumSamples())
                continue;

            const int available = (int) std::min<juce::int64> (length, source->getNumSamples() - start);
            dest.copyFrom (firstDestChannel + ch, 0, *source, ch, (int) start, available);
        }
    };

    juce::int64 position = 0;

    for (size_t blockIndex = 0; position < total; ++blockIndex)
    {
        const int n = (int) std::min<juce::int64> (blockSizes[blockIndex % blockSizes.size()], total - position);

        // Keeps the buffer's memory but not its contents, since every channel is cleared or
        // refilled below.
        block.setSize (bufferChannels, n, false, false, true);
        copyIn (&input, mainChannels, block, 0, position, n);
        copyIn (settings.sidechain, sidechainChannels, block, mainChannels, position, n);

        midi.clear();
        addNotesInBlock (settings.notes, position, n, midi);

        // The play head must show this block's start before processBlock asks for the position.
        playHead.setSamplePosition (position);
        instance->processBlock (block, midi);

        // Only the main channels are kept, since processBlock leaves the main output in the first
        // channels.
        for (int ch = 0; ch < mainChannels; ++ch)
            output.copyFrom (ch, (int) position, block, ch, 0, n);

        position += n;
    }

    // Resources are released and the play head cleared only when the loop has run; a failure above
    // returns before the play head is set.
    release();
    instance->setPlayHead (nullptr);
    return true;
}

juce::MemoryBlock PluginHost::getState()
{
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    return state;
}

// Only the wrapper's form is checked here, and whether the plug-in took the chunk inside is not
// known, so true means it was passed on.
bool PluginHost::setState (const juce::MemoryBlock& state)
{
    if (! unwrapComponentState (state))
        return false;

    instance->setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

std::vector<juce::AudioProcessorParameter*> automatableParameters (juce::AudioProcessor& plugin)
{
    std::vector<juce::AudioProcessorParameter*> result;
    for (auto* p : plugin.getParameters())
        if (p->isAutomatable())
            result.push_back (p);
    return result;
}

juce::MemoryBlock wrapComponentState (const juce::MemoryBlock& pluginChunk)
{
    // JUCE's hosted VST3 instances keep their state as base64 component and controller
    // streams; a component stream alone restores a plug-in whose controller shares it.
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (pluginChunk.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (state, wrapped);
    return wrapped;
}

// Returns nothing unless the data holds XML with a VST3PluginState root and an IComponent child
// whose text decodes as base64; the decoded bytes are the plug-in's own chunk.
std::optional<juce::MemoryBlock> unwrapComponentState (const juce::MemoryBlock& hostState)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    const auto* component = xml != nullptr && xml->hasTagName ("VST3PluginState") ? xml->getChildByName ("IComponent")
                                                                                   : nullptr;
    juce::MemoryBlock chunk;
    if (component == nullptr || ! chunk.fromBase64Encoding (component->getAllSubText()))
        return std::nullopt;
    return chunk;
}

std::unique_ptr<juce::XmlElement> pluginStateXml (const juce::MemoryBlock& hostState)
{
    const auto chunk = unwrapComponentState (hostState);
    if (! chunk)
        return nullptr;

    const auto* bytes = static_cast<const char*> (chunk->getData());
    const auto size = (int) chunk->getSize();
    // Looks for the four-byte marker anywhere in the chunk and reads XML from the first match. A
    // match counts only when at least eight bytes remain from it, and with no match the result is
    // null.
    for (int i = 0; i + 8 <= size; ++i)
        if (std::memcmp (bytes + i, "VC2!", 4) == 0)
            return juce::AudioProcessor::getXmlFromBinary (bytes + i, size - i);
    return nullptr;
}
} // namespace orlune::host
