#pragma once

#include "processor/UserPresets.h"

#include <juce_gui_basics/juce_gui_basics.h>

class OrluneProcessor;

namespace ol::ui
{
// Item ids of the program menu: factory program i is i + 1, user preset i is
// firstUserPresetId + i, "Save as..." is saveAsId; 0 is a dismissed menu.
inline constexpr int firstUserPresetId = 1000;
inline constexpr int saveAsId = 9000;
// Presets past this many are left out of the menu; their ids stop short of "Save as...".
inline constexpr int maxListedUserPresets = maxUserPresets;
static_assert (firstUserPresetId + maxListedUserPresets <= saveAsId);

// A list of more presets than this is split into submenus of at most this many. The framework
// moves every entry of a menu window on each wheel notch that scrolls it, and touches each one as
// the window opens and closes, at a cost per entry (on X11 a round trip to the server): with 200
// a notch takes about 15 ms, where 8000 entries in one window took a second.
inline constexpr int maxPresetsPerGroup = 200;

// The stretches of the sorted list that "User" holds as submenus: none when the list is short
// enough to be listed whole; otherwise as few as hold at most maxPerGroup presets each, in order,
// their sizes differing by one at most. Each range runs from its first index to one past its last.
juce::Array<juce::Range<int>> userPresetGroups (int presetCount, int maxPerGroup = maxPresetsPerGroup);

// A group's submenu name: its first and last preset's names joined by " / ". No file name holds a
// slash (the path separator; Windows refuses it in names as well), so the two names always read
// apart, and every font draws it.
juce::String presetGroupName (const juce::String& firstName, const juce::String& lastName);

// The preset files directly in the folder (isUserPresetFile: the extension in any case, regular
// files only), sorted by full path without regard to case, at most maxListedUserPresets of them.
juce::Array<juce::File> findUserPresets (const juce::File& folder);

// The factory programs in one submenu per category, in the order categories first appear,
// the current program ticked; then "User" with the files (when there are any) named
// without their extension, in userPresetGroups' submenus when there are many; a separator
// and "Save as...".
juce::PopupMenu buildProgramMenu (int presetIndex, const juce::Array<juce::File>& userPresets);

enum class ProgramMenuOutcome
{
    nothing,        // dismissed, or an id the menu does not hold
    programApplied,
    presetLoaded,
    loadFailed,     // the file went missing or is no preset of ours: nothing changed
    saveRequested   // "Save as...": the caller opens the save dialog
};

// Carries out the menu's choice on the processor. The files are those the menu listed.
ProgramMenuOutcome applyProgramMenuChoice (int itemId, const juce::Array<juce::File>& userPresets,
                                           OrluneProcessor& processor);

// Applies the factory program delta places from the current one, round the table's ends;
// from a user preset or an edited program "<" goes to the last and ">" to the first.
// Returns the status line text: category and name, upper-cased ("START  INIT").
juce::String stepFactoryProgram (OrluneProcessor& processor, int delta);
} // namespace ol::ui
