#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class OrluneProcessor;

namespace ol::ui
{
// The result of the dialog's Save button (Cancel and Escape give 0).
inline constexpr int saveDialogSaveResult = 1;

// "Save preset": a name field holding the current name, Save on Return and Cancel on
// Escape, centred over the associated component. The caller shows and owns it.
std::unique_ptr<juce::AlertWindow> makeSaveDialog (const juce::String& currentName,
                                                   juce::Component* associatedComponent);

// Saves under the name typed into a dialog that ended with Save and returns the status
// line's report ("PRESET SAVED" or "COULD NOT SAVE PRESET"); any other result saves
// nothing and returns an empty text.
juce::String saveFromDialog (int result, const juce::AlertWindow& dialog, OrluneProcessor& processor);
} // namespace ol::ui
