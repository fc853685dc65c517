// The save dialog: what it opens with, what its keys do, and what its result saves.

#include "EditorTestSupport.h"
#include "editor/SaveDialog.h"
#include "processor/OrluneProcessor.h"
#include "support/ScratchHome.h"
#include "support/DisplayCheck.h"

#include <gtest/gtest.h>

namespace
{
// Members are built in declaration order, so the scratch home exists before the processor and
// owner and is destroyed after them; owner is the component every dialog is given.
class SaveDialogTest : public ::testing::Test
{
protected:
    testsupport::ScratchHome home;
    OrluneProcessor processor;
    juce::Component owner;

    // Only file names, not paths, of the user preset folder's direct children are collected; the
    // cases below expect at most one.
    juce::StringArray savedFiles() const
    {
        juce::StringArray names;
        for (const auto& f : OrluneProcessor::getUserPresetFolder().findChildFiles (juce::File::findFiles, false, "*"))
            names.add (f.getFileName());
        return names;
    }
};
} // namespace

TEST_F (SaveDialogTest, OpensWithTheCurrentNameAndTwoButtons)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    // Preset 13 sets the processor's name to Acid Line, which the dialog must copy into its name
    // field.
    processor.applyPreset (13);
    const auto dialog = ol::ui::makeSaveDialog (processor.presetName, &owner);

    EXPECT_EQ (dialog->getName(), "Save preset");
    EXPECT_EQ (dialog->getTextEditorContents ("name"), "Acid Line");
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_EQ (dialog->getNumButtons(), 2);
}

TEST_F (SaveDialogTest, ReturnSavesAndEscapeCancels)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    struct Case
    {
        int keyCode;
        int result;
    };

    // Return must finish the dialog with 1 and Escape with 0.
    for (const auto& c : { Case { juce::KeyPress::returnKey, 1 }, Case { juce::KeyPress::escapeKey, 0 } })
    {
        auto dialog = ol::ui::makeSaveDialog ("Key Test", &owner);
        // -1 means the callback has not run; the pump below waits until it writes 0 or more.
        int result = -1;
        // The dialog takes keyboard focus, so the key sent below reaches the name field first.
        dialog->enterModalState (true, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }), false);

        // Through the window's peer, as a typed key arrives: at the focused name field,
        // which passes it on to the window.
        auto* peer = dialog->getPeer();
        ASSERT_NE (peer, nullptr);
        EXPECT_TRUE (peer->handleKeyPress (juce::KeyPress (c.keyCode)));

        editortest::pumpMessagesUntil ([&result] { return result >= 0; });
        EXPECT_EQ (result, c.result) << c.keyCode;
    }
}

TEST_F (SaveDialogTest, TheResultDecidesWhatIsSavedAndWhatTheStatusLineSays)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    struct Case
    {
        const char* typed;
        int result;
        const char* status;
        const char* file;  // what lands in the folder, if anything
    };

    // Names are trimmed and stripped of / : ? before saving; a name left empty by that fails, and
    // result 0 saves nothing and returns an empty status.
    const Case cases[] = {
        { "  Deep Bass  ", 1, "PRESET SAVED", "Deep Bass.orlune" },
        { "a/b:c?", 1, "PRESET SAVED", "abc.orlune" },
        { "Cancelled", 0, "", nullptr },
        { "   ", 1, "COULD NOT SAVE PRESET", nullptr },
        { "///", 1, "COULD NOT SAVE PRESET", nullptr },
    };

    for (const auto& c : cases)
    {
        // A fresh processor and an emptied folder for each case, so savedFiles shows only this
        // case's file.
        OrluneProcessor p;
        OrluneProcessor::getUserPresetFolder().deleteRecursively();

        const auto dialog = ol::ui::makeSaveDialog ("Init", &owner);
        dialog->getTextEditor ("name")->setText (c.typed);

        EXPECT_EQ (ol::ui::saveFromDialog (c.result, *dialog, p), c.status) << c.typed;
        EXPECT_EQ (savedFiles(), c.file != nullptr ? juce::StringArray (c.file) : juce::StringArray()) << c.typed;
        // A save marks the processor as edited with index -1; a cancel or a failure leaves the
        // fresh processor's index at 0.
        EXPECT_EQ (p.presetIndex, c.file != nullptr ? -1 : 0) << c.typed;
    }
}
