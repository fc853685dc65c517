#pragma once

#include <juce_core/juce_core.h>

// User presets are files "<name>.orlune" in OrluneProcessor::getUserPresetFolder(),
// each holding the state tree as indented XML.
inline constexpr const char* presetFileExtension = ".orlune";

// The most user presets the program menu lists; a restored program index may name one of them.
inline constexpr int maxUserPresets = 8000;

// Whether a file is one to list and load as a preset: its extension is the preset extension in
// any letter case (the save writes it in lower case, a file may have been renamed since), and it
// is a regular file once links are followed, so neither a folder nor a pipe or device, whose
// opening could block.
bool isUserPresetFile (const juce::File& file);

// The files directly in the folder that isUserPresetFile accepts, in the order the system lists
// them; none when the folder cannot be read. One reading of the folder gives the type of most
// entries, so only links are looked up one by one.
juce::Array<juce::File> listUserPresetFiles (const juce::File& folder);
