#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <vector>

namespace orlune::host
{
// One note for the hosted plug-in, with its times in samples from the start of the render.
struct NoteEvent
{
    int note = 60;
    juce::int64 onSample = 0;
    juce::int64 offSample = 0;
    float velocity = 1.0f;
};

struct RenderSettings
{
    double sampleRate = 48000.0;
    std::vector<int> blockSizes { 512 };  // cycled block after block
    double bpm = 120.0;
    bool playing = true;
    double startPpq = 0.0;
    juce::int64 tailSamples = 0;  // rendered after the input ends, with silence in
    std::vector<NoteEvent> notes;
    const juce::AudioBuffer<float>* sidechain = nullptr;  // mono or stereo, or none
};

// A VST3 bundle loaded through JUCE's hosting, driven block by block on this thread
// the way a host's audio callback would.
class PluginHost
{
public:
    ~PluginHost();

    // Loads the bundle's first plug-in; on failure returns null and says why in error.
    static std::unique_ptr<PluginHost> load (const juce::File& bundle, juce::String& error);

    juce::AudioPluginInstance& plugin() noexcept { return *instance; }
    const juce::PluginDescription& description() const noexcept { return desc; }

    // Main bus as mono or stereo in and out, side-chain disabled (0), mono or stereo.
    bool setLayout (int mainChannels, int sidechainChannels);

    // Prepares for playback. The plug-in reports its latency from the start, so there is
    // no report to wait for.
    void prepare (double sampleRate, int maximumBlockSize);
    void release();
    int latencySamples() const { return instance->getLatencySamples(); }

    // Runs input (plus the tail) through the plug-in; the layout follows the input's and
    // the side-chain's channel counts. Returns false with a reason when the plug-in
    // refuses that layout.
    bool render (const juce::AudioBuffer<float>& input, const RenderSettings& settings,
                 juce::AudioBuffer<float>& output, juce::String& error);

    juce::MemoryBlock getState();
    // False, with the plug-in untouched, when the data is not a state getState wrote.
    bool setState (const juce::MemoryBlock& state);

    // Lets the hosted plug-in's asynchronous messages (latency, parameter changes) arrive.
    static void pumpMessages (int milliseconds = 50);

private:
    PluginHost (std::unique_ptr<juce::AudioPluginInstance>, juce::PluginDescription);

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription desc;
};

// The parameters a host offers for automation: the plug-in's own and the bypass, without
// the non-automatable stand-ins JUCE's VST3 client adds for incoming MIDI controllers.
std::vector<juce::AudioProcessorParameter*> automatableParameters (juce::AudioProcessor& plugin);

// Wraps a chunk of the plug-in's own state in the form PluginHost::setState takes.
juce::MemoryBlock wrapComponentState (const juce::MemoryBlock& pluginChunk);

// The plug-in's own chunk inside a host state; nothing when the data is not such a state.
std::optional<juce::MemoryBlock> unwrapComponentState (const juce::MemoryBlock& hostState);

// The plug-in's state XML inside a host state: the first chunk JUCE wrapped as "VC2!", a
// little-endian length and the XML text; null when there is none.
std::unique_ptr<juce::XmlElement> pluginStateXml (const juce::MemoryBlock& hostState);
} // namespace orlune::host
