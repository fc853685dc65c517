#include "processor/UserPresets.h"
#include "processor/OrluneProcessor.h"
#include "processor/StateText.h"
#include "processor/StateTree.h"

namespace
{
    // Joined by hand rather than with getChildFile, which reads a name starting with '~'
    // as a home folder and would put the file outside the preset folder.
    juce::File presetFileIn (const juce::File& folder, const juce::String& legalName)
    {
        return juce::File (folder.getFullPathName() + juce::File::getSeparatorString()
                           + legalName + presetFileExtension);
    }

    // Written beside the target and then moved over it, so a failed write never leaves a
    // half-written or missing preset. The temporary is hidden, which also keeps its name
    // from starting with '~'.
    bool writeReplacing (const juce::XmlElement& xml, const juce::File& file)
    {
        juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);

        {
            juce::FileOutputStream out (temp.getFile());
            if (! out.openedOk())
                return false;

            xml.writeTo (out, juce::XmlElement::TextFormat());
            out.flush();
            if (out.getStatus().failed())
                return false;
        }

        return temp.overwriteTargetFileWithTemporary();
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

bool OrluneProcessor::saveUserPreset (const juce::String& name)
{
    // createLegalFileName drops every path separator, so the name cannot climb out of the folder.
    const auto legalName = juce::File::createLegalFileName (name.trim());
    if (legalName.isEmpty())
        return false;

    const auto folder = getUserPresetFolder();
    if (folder.createDirectory().failed())
        return false;

    const auto file = presetFileIn (folder, legalName);
    if (file.getParentDirectory() != folder)
        return false;

    // Set before the tree is built so that the file stores them.
    presetName = legalName;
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
