/*
 * Builds the two alert windows used when saving a preset: the name dialog and the replace
 * question. The caller makes a SaveDialog, shows it, and on Save reads name(). saveWouldReplace
 * decides whether a ReplaceQuestion must come first. saveUnder performs the save and turns the
 * result into the status line's report.
 */
#include "editor/SaveDialog.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
namespace
{
// The constructor adds the text field under this key, and nameField, name and saveFromDialog look
// it up by the same key, so they must match.
constexpr const char* nameFieldName = "name";

void addSaveAndCancel (juce::AlertWindow& window, const juce::String& saveText)
{
    // Both windows share these results: Return gives saveDialogSaveResult and Escape gives 0,
    // which the panel's callbacks compare against.
    window.addButton (saveText, saveDialogSaveResult, juce::KeyPress (juce::KeyPress::returnKey));
    window.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
}
} // namespace

SaveDialog::SaveDialog (const juce::String& currentName, juce::Component* centreOver)
    : juce::AlertWindow ("Save preset", "Name this preset", juce::MessageBoxIconType::NoIcon, centreOver)
{
    addTextEditor (nameFieldName, currentName);
    addSaveAndCancel (*this, "Save");

    // Ahead of the buttons (the framework puts them first), so that whatever gives the dialog
    // the focus gives it to the field, which then selects the whole name.
    auto& field = nameField();
    // A lower explicit order comes first, so the field, at 1, is ahead of every button, at 2.
    field.setExplicitFocusOrder (1);
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->setExplicitFocusOrder (2);
}

juce::TextEditor& SaveDialog::nameField() const
{
    // This dereferences without checking, which relies on the constructor having added the field.
    return *getTextEditor (nameFieldName);
}

juce::String SaveDialog::name() const
{
    return getTextEditorContents (nameFieldName);
}

void SaveDialog::show (std::function<void (int)> finished)
{
    enterModalState (true, juce::ModalCallbackFunction::create (std::move (finished)), false);
}

std::unique_ptr<SaveDialog> makeSaveDialog (const juce::String& currentName, juce::Component* centreOver)
{
    return std::make_unique<SaveDialog> (currentName, centreOver);
}

bool saveWouldReplace (const juce::String& name)
{
    // The name is checked through the same file mapping the save uses, so names that differ as
    // typed but clean to one file still count as a clash.
    return OrluneProcessor::userPresetFileFor (name).existsAsFile();
}

namespace
{
juce::String replaceQuestionFor (const juce::String& name)
{
    const auto shownName = OrluneProcessor::userPresetFileFor (name).getFileNameWithoutExtension();
    return "A preset named \"" + shownName + "\" exists. Replace it?";
}
} // namespace

ReplaceQuestion::ReplaceQuestion (const juce::String& name, juce::Component* centreOver)
    : juce::AlertWindow ("Replace preset", replaceQuestionFor (name), juce::MessageBoxIconType::NoIcon, centreOver),
      text (replaceQuestionFor (name))
{
    addSaveAndCancel (*this, "Replace");
}

std::unique_ptr<ReplaceQuestion> makeReplaceQuestion (const juce::String& name, juce::Component* centreOver)
{
    return std::make_unique<ReplaceQuestion> (name, centreOver);
}

juce::String saveUnder (const juce::String& name, OrluneProcessor& processor)
{
    // The name goes as typed: the processor trims it and makes it a legal file name.
    return processor.saveUserPreset (name) ? "PRESET SAVED" : "COULD NOT SAVE PRESET";
}

juce::String saveFromDialog (int result, const juce::AlertWindow& dialog, OrluneProcessor& processor)
{
    if (result != saveDialogSaveResult)
        return {};

    return saveUnder (dialog.getTextEditorContents (nameFieldName), processor);
}
} // namespace ol::ui
