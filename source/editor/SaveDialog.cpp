#include "editor/SaveDialog.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
namespace
{
constexpr const char* nameField = "name";
} // namespace

std::unique_ptr<juce::AlertWindow> makeSaveDialog (const juce::String& currentName,
                                                   juce::Component* associatedComponent)
{
    auto dialog = std::make_unique<juce::AlertWindow> ("Save preset", "Name this preset",
                                                       juce::MessageBoxIconType::NoIcon, associatedComponent);
    dialog->addTextEditor (nameField, currentName);
    dialog->addButton ("Save", saveDialogSaveResult, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    return dialog;
}

juce::String saveFromDialog (int result, const juce::AlertWindow& dialog, OrluneProcessor& processor)
{
    if (result != saveDialogSaveResult)
        return {};

    // The name goes as typed: the processor trims it and makes it a legal file name.
    return processor.saveUserPreset (dialog.getTextEditorContents (nameField)) ? "PRESET SAVED"
                                                                               : "COULD NOT SAVE PRESET";
}
} // namespace ol::ui
