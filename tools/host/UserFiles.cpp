#include "UserFiles.h"

namespace orlune::host
{
namespace
{
juce::File nearestExisting (juce::File file)
{
    while (! file.exists() && file != file.getParentDirectory())
        file = file.getParentDirectory();
    return file;
}

// Why `file` could not be created or written, looked for once the system has refused: its
// own words ("Permission denied") do not say which file or folder on the way was at fault.
juce::String whyNotWritten (const juce::File& file, const juce::String& systemReason)
{
    if (file.isDirectory())
        return "it is a folder";
    if (file.exists())
        return file.hasWriteAccess() ? systemReason : "the file is not writable";

    const auto folder = nearestExisting (file.getParentDirectory());
    if (! folder.isDirectory())
        return folder.getFullPathName() + " is a file, not a folder";
    if (! folder.hasWriteAccess())
        return "the folder " + folder.getFullPathName() + " is not writable";
    return systemReason;
}

bool refuse (const juce::File& file, const juce::String& reason, juce::String& error)
{
    error = "cannot write " + file.getFullPathName() + ": " + reason;
    return false;
}

// Unbuffered and piece by piece, so that every write's count is checked: a nearly full disk
// (or a file size limit) takes only part of a write without an error, which JUCE's buffered
// stream drops when it flushes, and Linux takes at most about 2 GiB in one write.
bool writeAll (juce::FileOutputStream& out, const juce::MemoryBlock& data, juce::String& reason)
{
    constexpr size_t pieceSize = 1 << 20;
    const auto* bytes = static_cast<const char*> (data.getData());

    for (size_t done = 0; done < data.getSize(); done += pieceSize)
    {
        if (out.write (bytes + done, std::min (pieceSize, data.getSize() - done)))
            continue;

        reason = out.getStatus().failed()
                     ? out.getStatus().getErrorMessage()
                     : "the disk is full (only " + juce::String (out.getPosition()) + " of "
                           + juce::String ((juce::int64) data.getSize()) + " bytes were written)";
        return false;
    }
    return true;
}
} // namespace

bool checkInputFile (const juce::File& file, juce::String& error)
{
    if (file.isDirectory())
        error = file.getFullPathName() + " is a folder, not a file";
    else if (! file.exists())
        error = "no such file: " + file.getFullPathName();
    else if (! file.hasReadAccess())
        error = "cannot read " + file.getFullPathName() + ": the file is not readable";
    else
        return true;
    return false;
}

bool readBinaryFile (const juce::File& file, juce::MemoryBlock& data, juce::String& error)
{
    if (! checkInputFile (file, error))
        return false;

    if (! file.loadFileAsData (data))
    {
        error = "cannot read " + file.getFullPathName();
        return false;
    }
    return true;
}

bool writeBinaryFile (const juce::File& file, const juce::MemoryBlock& data, juce::String& error)
{
    if (file.isDirectory())
        return refuse (file, "it is a folder", error);

    const auto folders = file.getParentDirectory().createDirectory();
    if (folders.failed())
        return refuse (file, whyNotWritten (file, folders.getErrorMessage()), error);

    // A buffer size of 0 hands every write straight to the system (see writeAll).
    juce::FileOutputStream out (file, 0);
    if (! out.openedOk())
        return refuse (file, whyNotWritten (file, out.getStatus().getErrorMessage()), error);

    // The stream opens an existing file at its end. A device such as /dev/null starts at 0
    // and cannot be truncated, and needs neither.
    if (out.getPosition() > 0)
    {
        const auto emptied = out.setPosition (0) ? out.truncate() : juce::Result::fail ("cannot go back to its start");
        if (emptied.failed())
            return refuse (file, emptied.getErrorMessage(), error);
    }

    juce::String reason;
    if (! writeAll (out, data, reason))
        return refuse (file, reason, error);
    return true;
}
} // namespace orlune::host
