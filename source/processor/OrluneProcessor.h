/*
 * Declares the plugin's audio processor, which reports fixed facts to the host (one program, MIDI
 * in but not out, a four-second tail, an editor) and exposes the parameter tree, the step pattern
 * and the audio engine as public members. Parameter values reach the engine in two steps:
 * paramValues holds pointers fetched once from the tree, and engineParams is a plain snapshot that
 * updateEngineParams refills from them. State goes out as a ValueTree and comes back through
 * applyStateTree, and can also be kept as user preset files. The editor-facing selections and the
 * host tempo are atomics, so reads and writes of them do not race.
 */
#pragma once

#include "engine/AudioEngine.h"
#include "processor/ParameterValues.h"
#include "engine/Pattern.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

constexpr int maxTriggerEvents = 256;

class OrluneProcessor : public juce::AudioProcessor
{
public:
    OrluneProcessor();
    ~OrluneProcessor() override;

    const juce::String getName() const override { return "Orlune"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    // The host's bypass: the input delayed by the reported latency, crossfaded in.
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    // Tells the host that output can go on for four seconds after the input stops.
    double getTailLengthSeconds() const override { return 4.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;  // defined with the editor
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Orlune"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Factory programs and the pattern randomiser.
    void applyPreset (int index);
    // Ignores any layer outside 0..numLayers-1 and clamps the lane into range, then bumps
    // diceCount, seeds a generator from it and the millisecond counter, rolls that one layer and
    // sets presetIndex to -1.
    void randomiseLayer (int lane, int layer);

    // Saved state.
    juce::ValueTree buildStateTree();
    void applyStateTree (const juce::ValueTree& tree);

    // User preset files.
    static juce::File getUserPresetFolder();
    // The file a save under this name writes (the name trimmed and made a legal file name),
    // or no file when nothing of the name is left.
    static juce::File userPresetFileFor (const juce::String& name);
    bool saveUserPreset (const juce::String& name);
    bool loadUserPreset (const juce::File& file);

    juce::AudioProcessorValueTreeState parameters;
    Pattern pattern;
    AudioEngine engine;
    std::atomic<int> selectedLane { 0 };
    std::atomic<int> editLayer { 0 };
    std::atomic<int> stepPage { 0 };
    std::atomic<int> stateChangeCount { 0 };
    int presetIndex = 0;
    juce::String presetName { "Init" };

    std::atomic<double> hostBpm { 120.0 };

private:
    // These pointers must be fetched before updateEngineParams reads through them into
    // engineParams, because each read dereferences one.
    ParameterValues paramValues;
    EngineParams engineParams;
    TriggerEvent triggerEvents[maxTriggerEvents];
    int sidechainHold = 0;
    // The roll number fed to diceSeed, multiplied by 7919, so two rolls in the same millisecond
    // still get different seeds.
    int diceCount = 0;

    TransportInfo readTransport();
    void renderBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed);
    int collectTriggerEvents (const juce::MidiBuffer& midi) noexcept;

    friend struct OrluneProcessorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrluneProcessor)
};
