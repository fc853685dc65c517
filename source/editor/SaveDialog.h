#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class OrluneProcessor;

namespace ol::ui
{
// The result of the dialog's Save button and of the replace question's Replace button
// (Cancel and Escape give 0).
inline constexpr int saveDialogSaveResult = 1;

// "Save preset": a name field holding the current name, Save on Return and Cancel on
// Escape, centred over the associated component. The caller shows and owns it.
//
// The name field has the keyboard focus, its text selected, whenever the dialog has it, so
// typing replaces the name; the framework would give it to the Save button.
class SaveDialog : public juce::AlertWindow
{
public:
    SaveDialog (const juce::String& currentName, juce::Component* centreOver);

    // Modal, with the focus in the name field; the callback gets the button's result.
    void show (std::function<void (int)> finished);

    juce::String name() const;
    // The user has edited the field since the dialog opened (or it holds another name).
    bool nameWasTyped() const;
    juce::TextEditor& nameField() const;

private:
    juce::String initialName;
    bool typed = false;
};

std::unique_ptr<SaveDialog> makeSaveDialog (const juce::String& currentName, juce::Component* centreOver);

// Save under a name the user neither typed nor confirmed would replace an existing preset:
// the dialog's Save must ask first.
bool saveWouldReplaceUnasked (const SaveDialog& dialog);

// "Replace preset": a preset of that name exists; Replace on Return, Cancel on Escape.
std::unique_ptr<juce::AlertWindow> makeReplaceQuestion (const juce::String& name, juce::Component* associatedComponent);

// Saves under a name and returns the status line's report ("PRESET SAVED" or
// "COULD NOT SAVE PRESET").
juce::String saveUnder (const juce::String& name, OrluneProcessor& processor);

// Saves under the name typed into a dialog that ended with Save and returns the status
// line's report; any other result saves nothing and returns an empty text.
juce::String saveFromDialog (int result, const juce::AlertWindow& dialog, OrluneProcessor& processor);
} // namespace ol::ui
