#include "editor/Panel.h"
#include "editor/ProgramMenu.h"
#include "editor/SaveDialog.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
void Panel::stepProgram (int delta)
{
    setStatus (stepFactoryProgram (processor, delta));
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
        case ProgramMenuOutcome::nothing:
        case ProgramMenuOutcome::programApplied:
        case ProgramMenuOutcome::presetLoaded: break;
    }
}

void Panel::showSaveDialog()
{
    // One dialog at a time: a second request brings back the open one with what was typed.
    if (saveDialog != nullptr)
    {
        saveDialog->toFront (true);
        return;
    }

    saveDialog = makeSaveDialog (processor.presetName, this);
    saveDialog->enterModalState (true,
                                 juce::ModalCallbackFunction::create (
                                     [panel = SafePointer<Panel> (this),
                                      window = SafePointer<juce::AlertWindow> (saveDialog.get())] (int result)
                                     {
                                         saveDialogFinished (result, panel, window.getComponent());
                                     }),
                                 false);
}

void Panel::saveDialogFinished (int result, SafePointer<Panel> panel, juce::AlertWindow* window)
{
    // The panel deletes its dialog when it goes, so a closed editor leaves nothing to do.
    if (panel == nullptr || window == nullptr || window != panel->saveDialog.get())
        return;

    const auto report = saveFromDialog (result, *window, panel->processor);
    if (report.isNotEmpty())
        panel->setStatus (report);

    panel->saveDialog.reset();
}
} // namespace ol::ui
