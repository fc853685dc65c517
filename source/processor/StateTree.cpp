#include "processor/StateTree.h"
#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"
#include "processor/PresetNames.h"
#include "processor/StateNumbers.h"
#include "processor/StateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{
    namespace ids
    {
        const juce::Identifier version ("version");
        const juce::Identifier presetName ("presetName");
        const juce::Identifier presetIndex ("presetIndex");
        const juce::Identifier selLane ("selLane");
        const juce::Identifier layer ("layer");
        const juce::Identifier page ("page");
        const juce::Identifier pattern ("Pattern");
        const juce::Identifier seed ("seed");
        const juce::Identifier lane ("Lane");
        const juce::Identifier on ("on");
        const juce::Identifier layers[numLayers] = { "L0", "L1", "L2", "L3", "L4", "L5" };
        const juce::Identifier param ("PARAM"); // JUCE's entry for one parameter
        const juce::Identifier paramID ("id");
        const juce::Identifier paramValue ("value");
    }

    using StepValues = std::atomic<float>[numSteps];
    using StepFlags = std::atomic<bool>[numSteps];

    // std::to_chars rather than juce::String (double, 4): the stream behind the latter takes
    // the global C++ locale, which a host may have set to one with a decimal comma.
    juce::String formatLayer (const StepValues& steps)
    {
        juce::String text;
        text.preallocateBytes (numSteps * 7);

        for (int step = 0; step < numSteps; ++step)
        {
            char buffer[64]; // wide enough for any float in fixed notation
            const auto result = std::to_chars (buffer, buffer + sizeof (buffer),
                                               (double) steps[step].load(), std::chars_format::fixed, 4);
            if (step > 0)
                text << ' ';
            text << juce::String (buffer, (size_t) (result.ptr - buffer));
        }

        return text;
    }

    juce::String formatStepFlags (const StepFlags& flags)
    {
        char text[numSteps];
        for (int step = 0; step < numSteps; ++step)
            text[step] = flags[step].load() ? 'x' : '.';
        return juce::String (text, (size_t) numSteps);
    }

    float readStepValue (const juce::String& token, float fallback)
    {
        const auto v = readLeadingDouble (token);

        // Beyond the float range the value would turn infinite when narrowed, so it counts as non-finite.
        if (! std::isfinite (v) || std::abs (v) > (double) std::numeric_limits<float>::max())
            return fallback;
        if (v <= 0.0)
            return 0.0f;
        return v >= 1.0 ? 1.0f : (float) v;
    }

    void readLayer (const juce::String& text, StepValues& steps, float fallback)
    {
        juce::StringArray tokens;
        tokens.addTokens (text, " ", {});
        tokens.removeEmptyStrings (true);

        const int count = std::min (tokens.size(), numSteps);
        for (int step = 0; step < count; ++step)
            steps[step].exchange (readStepValue (tokens[step], fallback));
    }

    void readStepFlags (const juce::String& text, StepFlags& flags)
    {
        auto c = text.getCharPointer();
        for (int step = 0; step < numSteps && ! c.isEmpty(); ++step)
            flags[step].exchange (c.getAndAdvance() == 'x');
    }

    int readClamped (const juce::ValueTree& tree, const juce::Identifier& key, int lowest, int highest)
    {
        return std::clamp (readInt (tree.getProperty (key, 0)), lowest, highest);
    }

    // A factory program, or -1 for a user preset or an edited program. Anything else (a number
    // outside the table, a text that is not a whole number, nothing) reads as -1, so the panel's
    // program number and its "<" and ">" never meet an index they would overflow on, nor one
    // that names no program.
    int readPresetIndex (const juce::ValueTree& tree)
    {
        const int index = readWholeInt (tree.getProperty (ids::presetIndex)).value_or (-1);
        return index >= -1 && index < numFactoryPrograms ? index : -1;
    }

    // What replaceState is given in place of the stored parameter tree: a tree of the stored
    // one's type holding exactly one entry per parameter, as a fresh save does, whatever copies,
    // strangers or extra properties the stored tree held (JUCE keeps the tree it is given and
    // saves it back, so they would travel with every later save).
    // - A parameter's first stored entry counts and keeps its place; JUCE matches entries by
    //   their "id" alone, so its type is not looked at. Its value becomes a number inside the
    //   parameter's range, read here rather than by JUCE's number parser; a value that is missing
    //   or not a finite number is left out, and the parameter falls back to its default (a NaN
    //   would pass the range conversion unclamped).
    // - A parameter the stored tree does not name gets an entry at the end with its current
    //   value, which it keeps (replaceState would set it to its default).
    juce::ValueTree parametersToRestore (const juce::ValueTree& stored, const juce::AudioProcessorValueTreeState& parameters,
                                         const juce::Array<juce::AudioProcessorParameter*>& all)
    {
        juce::ValueTree restored (stored.getType());
        std::vector<bool> named ((size_t) all.size(), false);
        const auto add = [&restored] (const juce::String& id, std::optional<double> value)
        {
            juce::ValueTree entry (ids::param, { { ids::paramID, id } });
            if (value)
                entry.setProperty (ids::paramValue, *value, nullptr);
            restored.appendChild (entry, nullptr);
        };

        for (const auto& child : stored)
        {
            const auto* param = parameters.getParameter (child[ids::paramID].toString());
            if (param == nullptr)
                continue;

            const auto index = (size_t) param->getParameterIndex();
            if (index >= named.size() || named[index])
                continue;
            named[index] = true;

            const auto v = child.hasProperty (ids::paramValue) ? readDouble (child[ids::paramValue])
                                                                : std::numeric_limits<double>::quiet_NaN();
            const auto& range = param->getNormalisableRange();
            add (param->paramID, std::isfinite (v) ? std::optional<double> (std::clamp (v, (double) range.start, (double) range.end))
                                                   : std::nullopt);
        }

        for (auto* param : all)
            if (! named[(size_t) param->getParameterIndex()])
            {
                const auto& id = static_cast<juce::RangedAudioParameter*> (param)->paramID;
                add (id, (double) parameters.getRawParameterValue (id)->load());
            }

        return restored;
    }

    // JUCE leaves an on/off parameter that a host had set to a fraction at that fraction when the
    // restored value is the one the fraction snaps to; it then reads back as neither 0 nor 1.
    void makeOnOffParametersWhole (const juce::AudioProcessorValueTreeState& parameters,
                                   const juce::Array<juce::AudioProcessorParameter*>& all)
    {
        for (auto* param : all)
        {
            if (! param->isBoolean())
                continue;

            const auto* ranged = static_cast<juce::RangedAudioParameter*> (param);
            const float whole = ranged->convertTo0to1 (parameters.getRawParameterValue (ranged->paramID)->load());
            if (param->getValue() != whole)
                param->setValueNotifyingHost (whole);
        }
    }
}

juce::ValueTree patternToTree (const Pattern& pattern)
{
    juce::ValueTree tree (ids::pattern);
    tree.setProperty (ids::seed, pattern.seed.load(), nullptr);

    for (const auto& lane : pattern.lanes)
    {
        juce::ValueTree laneTree (ids::lane);
        for (int layer = 0; layer < numLayers; ++layer)
            laneTree.setProperty (ids::layers[layer], formatLayer (lane.layers[layer]), nullptr);
        laneTree.setProperty (ids::on, formatStepFlags (lane.stepOn), nullptr);
        tree.appendChild (laneTree, nullptr);
    }

    return tree;
}

void patternFromTree (Pattern& pattern, const juce::ValueTree& tree)
{
    resetPattern (pattern);

    if (! tree.isValid())
        return;

    pattern.seed.exchange (readInt (tree.getProperty (ids::seed, 1)));

    // Lanes are taken by position, whatever their type.
    const int laneCount = std::min (tree.getNumChildren(), numLanes);
    for (int index = 0; index < laneCount; ++index)
    {
        const auto laneTree = tree.getChild (index);
        auto& lane = pattern.lanes[index];

        for (int layer = 0; layer < numLayers; ++layer)
            readLayer (laneTree[ids::layers[layer]].toString(), lane.layers[layer], layerDefaults[layer]);

        readStepFlags (laneTree[ids::on].toString(), lane.stepOn);
    }
}

juce::ValueTree OrluneProcessor::buildStateTree()
{
    juce::ValueTree tree (stateTreeType);
    tree.setProperty (ids::version, 1, nullptr);
    tree.setProperty (ids::presetName, presetName, nullptr);
    tree.setProperty (ids::presetIndex, presetIndex, nullptr);
    tree.setProperty (ids::selLane, selectedLane.load(), nullptr);
    tree.setProperty (ids::layer, editLayer.load(), nullptr);
    tree.setProperty (ids::page, stepPage.load(), nullptr);

    tree.appendChild (parameters.copyState(), nullptr);
    tree.appendChild (patternToTree (pattern), nullptr);
    return tree;
}

void OrluneProcessor::applyStateTree (const juce::ValueTree& tree)
{
    if (! tree.isValid() || ! tree.hasType (stateTreeType))
        return;

    const auto params = tree.getChildWithName (parameters.state.getType());
    if (params.isValid())
    {
        parameters.replaceState (parametersToRestore (params, parameters, getParameters()));
        makeOnOffParametersWhole (parameters, getParameters());
    }

    patternFromTree (pattern, tree.getChildWithName (ids::pattern));

    // No longer than a preset's name can be: a stored name of a mebibyte would stall the panel.
    presetName = limitPresetName (tree.getProperty (ids::presetName, "Init").toString());
    presetIndex = readPresetIndex (tree);
    selectedLane.exchange (readClamped (tree, ids::selLane, 0, numLanes - 1));
    editLayer.exchange (readClamped (tree, ids::layer, 0, numLayers - 1));
    stepPage.exchange (readClamped (tree, ids::page, 0, 1));

    stateChangeCount.fetch_add (1);
}

void OrluneProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = buildStateTree().createXml())
        copyXmlToBinary (*xml, destData);
}

void OrluneProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The layout copyXmlToBinary writes: the tag "VC2!", the text's length and the text. It is
    // unwrapped here as getXmlFromBinary would, so that the text passes the state gate before it
    // is parsed.
    constexpr juce::uint32 chunkTag = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != chunkTag)
        return;

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return;

    applyStateTree (stateTreeFromText (static_cast<const char*> (data) + 8, (size_t) std::min (sizeInBytes - 8, length)));
}
