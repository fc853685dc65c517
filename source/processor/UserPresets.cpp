#include "processor/UserPresets.h"
#include "processor/OrluneProcessor.h"
#include "processor/StateText.h"
#include "processor/StateTree.h"

#include <algorithm>

namespace
{
    // Joined by hand rather than with getChildFile, which reads a name starting with '~'
    // as a home folder and would put the file outside the preset folder.
    juce::File fileIn (const juce::File& folder, const juce::String& name)
    {
        return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + name);
    }

    // createLegalFileName drops every path separator, so the name cannot climb out of the folder.
    juce::String legalPresetName (const juce::String& name)
    {
        return juce::File::createLegalFileName (name.trim());
    }

    // A dot and random hex digits beside the target (a hidden name on Unix-like systems), never
    // longer than the target's own name, so it fits wherever the target fits even near the file
    // system's limit on names; it does not end in the preset extension, so no list of presets
    // shows it.
    juce::File temporaryBeside (const juce::File& target)
    {
        const auto length = std::min (target.getFileName().getNumBytesAsUTF8(), (size_t) 17);
        auto& random = juce::Random::getSystemRandom();

        for (int attempt = 0; attempt < 4; ++attempt)
        {
            juce::String name (".");
            while ((size_t) name.length() < length)
                name << juce::String::toHexString (random.nextInt (16));

            const auto temp = fileIn (target.getParentDirectory(), name);
            if (! temp.exists())
                return temp;
        }
        return {};
    }

    // Written beside the target, synced and then moved over it in one step, so a failed save never
    // leaves a half-written or missing preset, nor a temporary. One attempt only: JUCE's
    // TemporaryFile retries the move with pauses, which would hold up the message thread.
    bool writeReplacing (const juce::XmlElement& xml, const juce::File& file)
    {
        const auto temp = temporaryBeside (file);
        if (temp == juce::File())
            return false;

        bool written = false;
        {
            juce::FileOutputStream out (temp);
            if (! out.openedOk())
                return false; // nothing was made: a read-only folder, say

            xml.writeTo (out, juce::XmlElement::TextFormat());
            out.flush();
            written = out.getStatus().wasOk();
        }

        if (written && temp.replaceFileIn (file))
            return true;

        temp.deleteFile();
        return false;
    }

    // Read to at most a byte more than any state may hold (whatever the file claims as its size),
    // then parsed from the text through the state gate, so external entities are never followed.
    // A UTF-8 byte-order mark, as some text editors write, is skipped.
    std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file)
    {
        constexpr size_t byteOrderMarkSize = 3;

        juce::FileInputStream in (file);
        if (! in.openedOk())
            return {};

        juce::MemoryBlock bytes;
        in.readIntoMemoryBlock (bytes, (juce::pointer_sized_int) (maxStateTextBytes + byteOrderMarkSize + 1));
        if (in.getStatus().failed())
            return {};

        auto* text = static_cast<const char*> (bytes.getData());
        auto size = bytes.getSize();
        if (size >= byteOrderMarkSize && juce::CharPointer_UTF8::isByteOrderMark (text))
        {
            text += byteOrderMarkSize;
            size -= byteOrderMarkSize;
        }

        return parseStateText (text, size);
    }
}

juce::File OrluneProcessor::getUserPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Tessaloom/Orlune/Presets");
}

juce::File OrluneProcessor::userPresetFileFor (const juce::String& name)
{
    const auto legalName = legalPresetName (name);
    if (legalName.isEmpty())
        return {};

    const auto folder = getUserPresetFolder();
    const auto file = fileIn (folder, legalName + presetFileExtension);
    return file.getParentDirectory() == folder ? file : juce::File();
}

bool OrluneProcessor::saveUserPreset (const juce::String& name)
{
    const auto file = userPresetFileFor (name);
    if (file == juce::File())
        return false;

    if (getUserPresetFolder().createDirectory().failed())
        return false;

    // Set before the tree is built so that the file stores them.
    presetName = legalPresetName (name);
    presetIndex = -1;

    const auto xml = buildStateTree().createXml();
    if (xml == nullptr)
        return false;

    return writeReplacing (*xml, file);
}

bool OrluneProcessor::loadUserPreset (const juce::File& file)
{
    const auto xml = readPresetFile (file);
    if (xml == nullptr)
        return false;

    const auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.hasType (stateTreeType))
        return false;

    applyStateTree (tree);

    // A preset is known by its file name, whatever name it stored.
    presetName = file.getFileNameWithoutExtension();
    presetIndex = -1;
    return true;
}
