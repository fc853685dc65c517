#include "editor/Panel.h"
#include "editor/ProgramMenu.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
void Panel::stepProgram (int delta)
{
    setStatus (stepFactoryProgram (processor, delta));
    hostNotice.stateEdited();
}

void Panel::showProgramMenu()
{
    // The callback keeps its own list, so the file chosen is the one the menu showed.
    const auto presets = findUserPresets (OrluneProcessor::getUserPresetFolder());

    buildProgramMenu (processor.presetIndex, presets)
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&tapeLabel),
                        [panel = SafePointer<Panel> (this), presets] (int itemId)
                        {
                            if (panel != nullptr)
                                panel->programMenuChosen (itemId, presets);
                        });
}

void Panel::programMenuChosen (int itemId, const juce::Array<juce::File>& userPresets)
{
    switch (applyProgramMenuChoice (itemId, userPresets, processor))
    {
        case ProgramMenuOutcome::saveRequested: showSaveDialog(); break;
        case ProgramMenuOutcome::loadFailed: setStatus ("COULD NOT LOAD PRESET"); break;
        case ProgramMenuOutcome::programApplied:
        case ProgramMenuOutcome::presetLoaded:
            hostNotice.stateEdited();
            // The pointer came back over a control as the menu closed, and its report went
            // out before the choice was carried out: it shows the value from before.
            refreshControlStatus();
            break;
        case ProgramMenuOutcome::nothing: break;
    }
}

void Panel::showSaveDialog()
{
    // One dialog at a time: a second request brings back the open one with what was typed.
    for (juce::AlertWindow* open : std::initializer_list<juce::AlertWindow*> { saveDialog.get(), replaceQuestion.get() })
        if (open != nullptr)
        {
            open->toFront (true);
            return;
        }

    saveDialog = makeSaveDialog (processor.presetName, this);
    saveDialog->show ([panel = SafePointer<Panel> (this), window = SafePointer<juce::AlertWindow> (saveDialog.get())] (int result)
                      {
                          saveDialogFinished (result, panel, window.getComponent());
                      });
}

void Panel::saveDialogFinished (int result, SafePointer<Panel> panel, juce::AlertWindow* window)
{
    // The panel deletes its dialog when it goes, so a closed editor leaves nothing to do.
    if (panel == nullptr || window == nullptr || window != panel->saveDialog.get())
        return;

    if (result == saveDialogSaveResult && saveWouldReplace (panel->saveDialog->name()))
    {
        panel->askToReplace (panel->saveDialog->name());
    }
    else if (result == saveDialogSaveResult)
    {
        panel->saveAndReport (panel->saveDialog->name());
    }

    panel->saveDialog.reset();
}

// A save changes the program's name, which the host keeps with the project.
void Panel::saveAndReport (const juce::String& name)
{
    const auto nameBefore = processor.presetName;
    const int indexBefore = processor.presetIndex;
    setStatus (saveUnder (name, processor));
    if (processor.presetName != nameBefore || processor.presetIndex != indexBefore)
        hostNotice.stateEdited();
}

// Replace (or Return) saves over the preset; Cancel, Escape or closing the question leaves it.
void Panel::askToReplace (const juce::String& name)
{
    replaceQuestion = makeReplaceQuestion (name, this);
    replaceQuestion->enterModalState (
        true,
        juce::ModalCallbackFunction::create (
            [panel = SafePointer<Panel> (this), window = SafePointer<juce::AlertWindow> (replaceQuestion.get()), name] (int result)
            {
                if (panel == nullptr || window == nullptr || window.getComponent() != panel->replaceQuestion.get())
                    return;

                if (result == saveDialogSaveResult)
                    panel->saveAndReport (name);
                panel->replaceQuestion.reset();
            }),
        false);
}
} // namespace ol::ui
