#pragma once

#include <juce_core/juce_core.h>

// What a user preset may be called. Its file is the name plus the preset extension, and a file
// name holds at most 255 bytes on the usual Linux and macOS file systems and 255 UTF-16 units
// on Windows.

// The name cut, at a character boundary, to the longest start that still fits a file name with
// the extension under both limits.
juce::String limitPresetName (const juce::String& name);

// The name a typed one is saved under: control characters removed, white space trimmed at both
// ends, the characters file names may not hold removed (juce::File::createLegalFileName, which
// also shortens it to 128 characters) and limited as above. Empty when nothing is left.
juce::String legalPresetName (const juce::String& typed);
