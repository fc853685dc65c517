#pragma once

#include <juce_core/juce_core.h>

namespace orlune::host
{
// The files a user names on the command line. On failure each function returns false and
// says why, in words the user can act on.

// A file to read: refuses a path that is missing, a folder or unreadable.
bool checkInputFile (const juce::File& file, juce::String& error);

bool readBinaryFile (const juce::File& file, juce::MemoryBlock& data, juce::String& error);

// Makes `data` the whole of `file` as ordinary tools write their output: folders missing on
// the way are created; a file already there is opened for writing and truncated, so it keeps
// its mode and owner and one the user may not write is refused; a folder is refused and left
// as it was. Every byte the system does not take is reported, a disk that filled up included.
bool writeBinaryFile (const juce::File& file, const juce::MemoryBlock& data, juce::String& error);
} // namespace orlune::host
