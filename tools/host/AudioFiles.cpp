#include "AudioFiles.h"

namespace orlune::host
{
bool readWav (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "no such file: " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        error = "not a readable WAV file: " + file.getFullPathName();
        return false;
    }

    if (reader->numChannels < 1 || reader->lengthInSamples < 1 || reader->sampleRate <= 0.0
        || reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "WAV file has no usable audio: " + file.getFullPathName();
        return false;
    }

    audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);

    if (! reader->read (&audio, 0, audio.getNumSamples(), 0, true, true))
    {
        error = "could not read the audio of " + file.getFullPathName();
        return false;
    }

    sampleRate = reader->sampleRate;
    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, juce::String& error)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    juce::WavAudioFormat wav;
    auto stream = file.createOutputStream();

    if (stream == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 24, {}, 0));

    if (writer == nullptr)
    {
        error = "cannot write WAV at " + juce::String (sampleRate) + " Hz to " + file.getFullPathName();
        return false;
    }

    stream.release();  // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        error = "writing " + file.getFullPathName() + " failed";
        return false;
    }

    return true;
}
} // namespace orlune::host
