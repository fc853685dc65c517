#include "processor/OrluneProcessor.h"
#include "processor/StateText.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Whole loads of hostile states of about 1 MiB, the most the state gate reads, on the message
// thread: as a host chunk through setStateInformation and as a preset file through
// loadUserPreset. The cases "AtTheLimit" are the worst the gate lets through to the parser.
// Each iteration loads a text not seen before, so names pooled by an earlier iteration cost
// what they cost the first time.

namespace
{
constexpr size_t budget = maxStateTextBytes - 64;

using TextMaker = std::function<std::string (juce::Random&)>;

std::string hexName (juce::Random& random)
{
    return "a" + juce::String::toHexString (random.nextInt64()).paddedLeft ('0', 16).toStdString();
}

// The root with as many attributes as fit, each name new, in random order.
std::string distinctAttributes (juce::Random& random)
{
    std::string text = "<ORLUNE";
    while (text.size() < budget - 24)
        text += " " + hexName (random) + "=\"1\"";
    return text + "/>";
}

// The same, the names in ascending order.
std::string ascendingAttributes (juce::Random& random)
{
    const auto prefix = hexName (random);
    std::string text = "<ORLUNE";
    for (int i = 0; text.size() < budget - 32; ++i)
        text += " " + prefix + juce::String (i).paddedLeft ('0', 7).toStdString() + "=\"1\"";
    return text + "/>";
}

// As many attributes as the gate lets through, each name new and in random order, their values
// filling the rest; when `repeat`, the last one gives the first name again.
std::string attributesAtTheLimit (juce::Random& random, bool repeat)
{
    const int count = maxStateAttributes - 1;
    const size_t valueLength = budget / (size_t) count - 24;
    const std::string value (valueLength, 'v');

    std::string text = "<ORLUNE";
    std::string first;
    for (int i = 0; i < count; ++i)
    {
        auto name = hexName (random);
        if (i == 0)
            first = name;
        text += " " + (repeat && i == count - 1 ? first : name) + "=\"" + value + "\"";
    }
    return text + "/>";
}

std::string distinctAtTheLimit (juce::Random& random) { return attributesAtTheLimit (random, false); }
std::string repeatAtTheLimit (juce::Random& random) { return attributesAtTheLimit (random, true); }

// One name given over and over.
std::string repeatedAttribute (juce::Random& random)
{
    const auto name = hexName (random);
    std::string text = "<ORLUNE";
    while (text.size() < budget - 24)
        text += " " + name + "=\"1\"";
    return text + "/>";
}

// A program name of a mebibyte.
std::string longName (juce::Random& random)
{
    return "<ORLUNE presetName=\"" + std::string (budget - 32, (char) ('a' + random.nextInt (26))) + "\"/>";
}

// One layer text of a mebibyte of numbers.
std::string longLayer (juce::Random& random)
{
    std::string numbers;
    while (numbers.size() < budget - 64)
        numbers += "0." + std::to_string (random.nextInt (10000)) + " ";
    return "<ORLUNE><Pattern><Lane L0=\"" + numbers + "\"/></Pattern></ORLUNE>";
}

// As many elements as the gate lets through, nested below the root, as many attributes as fill
// the rest.
std::string manyElements (juce::Random& random)
{
    std::string open, close;
    const int elements = maxStateElements - 1;
    const size_t perElement = (budget - 32) / (size_t) elements - 4;
    for (int i = 0; i < elements; ++i)
    {
        std::string element = "<e";
        while (element.size() + 24 < perElement)
            element += " " + hexName (random) + "=\"1\"";
        open += element + ">";
        close += "</e>";
    }
    return "<ORLUNE>" + open + close + "</ORLUNE>";
}

// As many elements as the gate lets through, nested below the root, with as many attributes
// as it lets through, their values filling the rest.
std::string nestedAtTheLimit (juce::Random& random)
{
    const int elements = maxStateElements - 1;
    const int perElement = (maxStateAttributes - 1) / elements;
    const size_t valueLength = (budget - 16) / (size_t) (elements * perElement) - 32;
    const std::string value (valueLength, 'v');

    std::string open, close;
    for (int i = 0; i < elements; ++i)
    {
        open += "<e";
        for (int a = 0; a < perElement; ++a)
            open += " " + hexName (random) + "=\"" + value + "\"";
        open += ">";
        close += "</e>";
    }
    return "<ORLUNE>" + open + close + "</ORLUNE>";
}

std::vector<char> chunkOf (const std::string& text)
{
    std::vector<char> bytes (8 + text.size() + 1, 0);
    std::memcpy (bytes.data(), "VC2!", 4);
    const auto length = (juce::uint32) text.size();
    for (int i = 0; i < 4; ++i)
        bytes[4 + (size_t) i] = (char) ((length >> (8 * i)) & 0xff);
    std::memcpy (bytes.data() + 8, text.data(), text.size());
    return bytes;
}

void hostChunk (benchmark::State& state, const TextMaker& make)
{
    const juce::ScopedJuceInitialiser_GUI juce; // the processor's parameters notify through it
    OrluneProcessor processor;
    juce::Random random (1);

    for (auto _ : state)
    {
        state.PauseTiming();
        juce::StringPool::getGlobalPool().garbageCollect();
        const auto chunk = chunkOf (make (random));
        state.ResumeTiming();

        processor.setStateInformation (chunk.data(), (int) chunk.size());
    }
}

void presetFile (benchmark::State& state, const TextMaker& make)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    OrluneProcessor processor;
    juce::Random random (1);
    const juce::TemporaryFile file (".orlune");

    for (auto _ : state)
    {
        state.PauseTiming();
        juce::StringPool::getGlobalPool().garbageCollect();
        const auto text = make (random);
        file.getFile().replaceWithData (text.data(), text.size());
        state.ResumeTiming();

        benchmark::DoNotOptimize (processor.loadUserPreset (file.getFile()));
    }
}
} // namespace

BENCHMARK_CAPTURE (hostChunk, distinctAttributes, distinctAttributes)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (hostChunk, ascendingAttributes, ascendingAttributes)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (hostChunk, repeatedAttribute, repeatedAttribute)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (hostChunk, longName, longName)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (hostChunk, longLayer, longLayer)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (hostChunk, manyElements, manyElements)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (hostChunk, distinctAtTheLimit, distinctAtTheLimit)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (hostChunk, repeatAtTheLimit, repeatAtTheLimit)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (hostChunk, nestedAtTheLimit, nestedAtTheLimit)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (presetFile, distinctAttributes, distinctAttributes)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (presetFile, distinctAtTheLimit, distinctAtTheLimit)->Unit (benchmark::kMillisecond)->Iterations (5);

BENCHMARK_MAIN();
