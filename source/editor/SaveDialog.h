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
    juce::TextEditor& nameField() const;
};

std::unique_ptr<SaveDialog> makeSaveDialog (const juce::String& currentName, juce::Component* centreOver);

// Saving under this name would replace a preset file, whether the name was typed or kept and
// whether it matches as typed or only once made a legal file name: the dialog's Save asks first.
bool saveWouldReplace (const juce::String& name);

// "Replace preset": a preset of that name exists; it names the preset by its cleaned name, the
// file's. Replace on Return, Cancel on Escape.
class ReplaceQuestion : public juce::AlertWindow
{
public:
    ReplaceQuestion (const juce::String& name, juce::Component* centreOver);

    // The question as it shows it (the framework keeps no way to read it back).
    const juce::String& question() const noexcept { return text; }

private:
    juce::String text;
};

std::unique_ptr<ReplaceQuestion> makeReplaceQuestion (const juce::String& name, juce::Component* centreOver);

// Saves under a name and returns the status line's report ("PRESET SAVED" or
// "COULD NOT SAVE PRESET").
juce::String saveUnder (const juce::String& name, OrluneProcessor& processor);

// Saves under the name typed into a dialog that ended with Save and returns the status
// line's report; any other result saves nothing and returns an empty text.
juce::String saveFromDialog (int result, const juce::AlertWindow& dialog, OrluneProcessor& processor);
} // namespace ol::ui
