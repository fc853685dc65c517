#include "processor/UserPresets.h"
#include "processor/OrluneProcessor.h"
#include "processor/PresetNames.h"
#include "processor/StateText.h"
#include "processor/StateTree.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
    std::filesystem::path pathOf (const juce::File& file)
    {
        return std::filesystem::u8path (file.getFullPathName().toRawUTF8());
    }

    // The extension in any letter case: the save writes it in lower case, and a file may have
    // been renamed since.
    bool hasPresetExtension (const juce::File& file)
    {
        return file.getFileExtension().equalsIgnoreCase (presetFileExtension);
    }

    // Once links are followed: not a folder, nor a pipe or a device.
    bool isRegularFile (const juce::File& file)
    {
        std::error_code error;
        return std::filesystem::is_regular_file (pathOf (file), error);
    }

    // Joined by hand rather than with getChildFile, which reads a name starting with '~'
    // as a home folder and would put the file outside the preset folder.
    juce::File fileIn (const juce::File& folder, const juce::String& name)
    {
        return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + name);
    }

    // A save's temporary: a dot and random hex digits beside the target (a hidden name on
    // Unix-like systems), never longer than the target's own name, so it fits wherever the
    // target fits even near the file system's limit on names; it does not end in the preset
    // extension, so no list of presets shows it. The shortest target is one character and the
    // extension.
    constexpr size_t longestTemporaryName = 17;
    constexpr size_t shortestTemporaryName = 1 + std::char_traits<char>::length (presetFileExtension);

    juce::File temporaryBeside (const juce::File& target)
    {
        const auto length = std::min (target.getFileName().getNumBytesAsUTF8(), longestTemporaryName);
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

    bool hasTemporaryName (const juce::File& file)
    {
        const auto name = file.getFileName();
        return name.startsWithChar ('.') && (size_t) name.length() >= shortestTemporaryName
            && (size_t) name.length() <= longestTemporaryName
            && name.substring (1).containsOnly ("0123456789abcdef");
    }

    // A save cut short between writing its temporary and moving it into place (the host killed,
    // a power cut) leaves the temporary for good. Whatever of that kind the folder holds is
    // removed: files only, named as a save names them, and old enough that no save of another
    // instance can still be writing or moving them.
    void removeLeftoverTemporaries (const juce::File& folder)
    {
        const auto cutOff = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5);

        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, ".*"))
            if (hasTemporaryName (file) && ! file.isSymbolicLink() && isRegularFile (file)
                && file.getLastModificationTime() < cutOff)
                file.deleteFile();
    }

    // Every byte in the file and synced to the disk. A nearly full disk (or a file size limit)
    // takes only part of a write without an error, which JUCE's stream does not record, so the
    // file's size is compared with what was written as well.
    bool writeWhole (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        {
            juce::FileOutputStream out (file);
            if (! out.openedOk() || ! out.write (bytes.getData(), bytes.getSize()))
                return false;

            out.flush();
            if (out.getStatus().failed())
                return false;
        }
        return file.getSize() == (juce::int64) bytes.getSize();
    }

    // One rename, which replaces a file in one step and fails on a folder. JUCE's replaceFileIn
    // falls back to deleting the target (an empty folder too) and copying over it.
    bool moveOver (const juce::File& from, const juce::File& to)
    {
        std::error_code error;
        std::filesystem::rename (pathOf (from), pathOf (to), error);
        return ! error;
    }

    // Written beside the target, checked, synced and only then moved over it, so a failed save
    // never leaves a half-written or missing preset, nor a temporary. One attempt only: JUCE's
    // TemporaryFile retries the move with pauses, which would hold up the message thread.
    bool writeReplacing (const juce::XmlElement& xml, const juce::File& file)
    {
        juce::MemoryOutputStream text;
        xml.writeTo (text, juce::XmlElement::TextFormat());

        const auto temp = temporaryBeside (file);
        if (temp == juce::File())
            return false;

        if (writeWhole (temp, text.getMemoryBlock()) && moveOver (temp, file))
            return true;

        temp.deleteFile();
        return false;
    }

    // Only a regular file is opened: opening a pipe waits for a writer, for ever. It is read to at
    // most a byte more than any state may hold (whatever the file claims as its size), then
    // parsed from the text through the state gate, so external entities are never followed.
    // A UTF-8 byte-order mark, as some text editors write, is skipped.
    juce::ValueTree readPresetFile (const juce::File& file)
    {
        constexpr size_t byteOrderMarkSize = 3;

        if (! isRegularFile (file))
            return {};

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

        return stateTreeFromText (text, size);
    }
}

bool isUserPresetFile (const juce::File& file)
{
    return hasPresetExtension (file) && isRegularFile (file);
}

juce::Array<juce::File> listUserPresetFiles (const juce::File& folder)
{
    // A name read from the folder holds no separator and is neither "." nor "..", so the path is
    // already in the form File's constructor would bring it to; its checks cost more than the rest
    // of the listing in a folder of thousands of presets.
    const auto prefix = juce::File::addTrailingSeparator (folder.getFullPathName());

    juce::Array<juce::File> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry (pathOf (folder), error), end; ! error && entry != end; entry.increment (error))
    {
        const auto file = juce::File::createFileWithoutCheckingPath (prefix + juce::String::fromUTF8 (entry->path().filename().u8string().c_str()));
        std::error_code typeError;
        if (hasPresetExtension (file) && entry->is_regular_file (typeError))
            files.add (file);
    }
    return files;
}

juce::File OrluneProcessor::getUserPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Tessaloom/Orlune/Presets");
}

juce::File OrluneProcessor::userPresetFileFor (const juce::String& name)
{
    // The legal name holds no path separator, so it cannot climb out of the folder.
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

    // A folder that has the preset's name is never replaced.
    const auto folder = getUserPresetFolder();
    if (file.isDirectory() || folder.createDirectory().failed())
        return false;

    removeLeftoverTemporaries (folder);

    // Set before the tree is built so that the file stores them; put back when nothing was saved,
    // so that the panel and the host never name a preset that has no file.
    const auto previousName = presetName;
    const auto previousIndex = presetIndex;
    presetName = legalPresetName (name);
    presetIndex = -1;

    const auto xml = buildStateTree().createXml();
    if (xml != nullptr && writeReplacing (*xml, file))
        return true;

    presetName = previousName;
    presetIndex = previousIndex;
    return false;
}

bool OrluneProcessor::loadUserPreset (const juce::File& file)
{
    const auto tree = readPresetFile (file);
    if (! tree.hasType (stateTreeType))
        return false;

    applyStateTree (tree);

    // A preset is known by its file name, whatever name it stored.
    presetName = limitPresetName (file.getFileNameWithoutExtension());
    presetIndex = -1;
    return true;
}
