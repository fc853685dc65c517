/*
 * Reads and writes the WAV files the host renders from and to. readWav decodes a whole file into a
 * float buffer and reports its sample rate, and refuses files whose channels, length or rate
 * cannot fill one. writeWav encodes 24-bit audio into memory first and only then hands the
 * finished bytes to writeBinaryFile.
 */
#include "AudioFiles.h"
#include "UserFiles.h"

namespace orlune::host
{
bool readWav (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate, juce::String& error)
{
    if (! checkInputFile (file, error))
        return false;

    juce::WavAudioFormat wav;
    // The reader takes over the input stream, and the true flag has the stream deleted even when
    // no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        error = "not a readable WAV file: " + file.getFullPathName();
        return false;
    }

    // AudioBuffer sizes are int, so a file longer than the largest int is refused here rather than
    // cut short by the casts below.
    if (reader->numChannels < 1 || reader->lengthInSamples < 1 || reader->sampleRate <= 0.0
        || reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "WAV file has no usable audio: " + file.getFullPathName();
        return false;
    }

    audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);

    // Both true flags fill the left and right channels from the file.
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
    // Encoded whole before the file is touched: the writer finishes the header only when it
    // goes, and a file is written in one place only (writeBinaryFile).
    juce::MemoryBlock bytes;
    {
        // With false, the stream writes into bytes from the start rather than appending to what
        // the block holds.
        auto stream = std::make_unique<juce::MemoryOutputStream> (bytes, false);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 24, {}, 0));

        // When no writer is made, the stream is still owned here and goes with this scope.
        if (writer == nullptr)
        {
            error = "cannot write WAV at " + juce::String (sampleRate) + " Hz to " + file.getFullPathName();
            return false;
        }

        stream.release();  // the writer owns it now

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        {
            error = "cannot encode the audio for " + file.getFullPathName();
            return false;
        }
    }

    // The writer has gone at the closing brace above, so bytes now holds the whole file, header
    // included.
    return writeBinaryFile (file, bytes, error);
}
} // namespace orlune::host
