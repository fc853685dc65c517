// Programs and presets from the panel alone: "<" and ">", the program menu at the tape
// label, the save dialog from SAVE and from the menu, and what happens to an open menu or
// dialog when the editor closes. Real menus and dialogs, under the test display.

#include "EditorTestSupport.h"
#include "PanelTestAccess.h"
#include "editor/ProgramMenu.h"
#include "editor/SaveDialog.h"
#include "support/ScratchHome.h"
#include "support/DisplayCheck.h"

#include <gtest/gtest.h>

using namespace editortest;
using ol::ui::PanelTestAccess;

namespace
{
// Runs the JUCE message loop for the given milliseconds, 30 by default, so asynchronous menu and
// dialog callbacks get delivered.
void pumpMessages (int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// A full click at (5, 5) in the component's own coordinates. This point lies inside every key on
// the panel, the smallest being 46 units across.
void press (juce::Component& c)
{
    const Mouse mouse { c, { 5.0f, 5.0f } };
    c.mouseDown (mouse.at (mouse.downAt));
    c.mouseUp (mouse.at (mouse.downAt));
}

// Keys as typed into the focused dialog reach it, through its window.
void type (juce::AlertWindow& dialog, int keyCode)
{
    // The dialog has a peer only once it is on the desktop. An ASSERT inside a void helper ends
    // only this helper, not the test.
    ASSERT_NE (dialog.getPeer(), nullptr);
    dialog.getPeer()->handleKeyPress (juce::KeyPress (keyCode));
}

// home is declared first, so it is built before the processor and outlives both processor and
// panel. Each test starts with no user presets, which the empty checks below rely on.
class PanelProgramsTest : public ::testing::Test
{
protected:
    testsupport::ScratchHome home;
    OrluneProcessor processor;
    std::unique_ptr<ol::ui::Panel> panel = std::make_unique<ol::ui::Panel> (processor);
    PanelTestAccess access { *panel };

    // The status text is the scope's footer text, the same string the status tests read.
    const juce::String& statusText() const { return access.scope().footerText; }

    // Waits for the dialog to close (Save, Cancel), as its result arrives asynchronously.
    void waitForDialogToClose()
    {
        // Pumps messages until the panel no longer holds a save dialog.
        pumpMessagesUntil ([this] { return access.saveDialog() == nullptr; });
    }

    juce::StringArray userPresetNames() const
    {
        juce::StringArray names;
        // The names are file names without extension, taken from what findUserPresets finds in the
        // user preset folder.
        for (const auto& f : ol::ui::findUserPresets (OrluneProcessor::getUserPresetFolder()))
            names.add (f.getFileNameWithoutExtension());
        return names;
    }
};
} // namespace

TEST_F (PanelProgramsTest, ProgramKeysStepRoundTheFactoryProgramsAndNameThem)
{
    struct Case
    {
        ol::ui::Key& key;
        int index;
        const char* status;
    };

    // The cases run in order, each starting from the state the one before left. "<" on Init (index
    // 0) wraps to 36, the last program; ">" on 36 wraps back to 0; ">" again gives 1. The status
    // reads the category, two spaces, then the name, in upper case.
    const Case cases[] = {
        { access.prevKey(), 36, "MOTION  RANDOM VOLTAGE" },  // "<" on Init
        { access.nextKey(), 0, "START  INIT" },              // ">" on the last
        { access.nextKey(), 1, "GATES  SIXTEENTH GATE" },
    };

    for (const auto& c : cases)
    {
        press (c.key);
        EXPECT_EQ (processor.presetIndex, c.index);
        EXPECT_EQ (statusText(), c.status);
    }

    // The next tick shows the program's number and name.
    panel->timerCallback();
    // After a tick, the display shows the one-based number (index 1 shows as 2) and the tape label
    // shows the name in mixed case.
    EXPECT_EQ (access.programDisplay().getValue(), 2);
    EXPECT_EQ (access.tapeLabel().getText(), "Sixteenth Gate");
}

TEST_F (PanelProgramsTest, TheTapeLabelOpensTheProgramMenu)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    // A mouse-down alone opens the menu. dismissAllActiveMenus returns true only if a menu was
    // open, which proves the menu appeared.
    access.tapeLabel().mouseDown (Mouse { access.tapeLabel(), {} }.at ({}));
    pumpMessages();
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    pumpMessages();
    EXPECT_EQ (processor.presetIndex, 0) << "a dismissed menu changes nothing";
}

TEST_F (PanelProgramsTest, MenuChoicesApplyLoadOrOpenTheSaveDialog)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    // Menu ID 14 loads "Acid Line", which applyPreset(13) also gives below, so a factory program's
    // menu ID is its index plus one. ID 0 is a dismissed menu.
    panel->programMenuChosen (14, {});
    EXPECT_EQ (processor.presetName, "Acid Line");

    ASSERT_TRUE (processor.saveUserPreset ("Kept"));
    processor.applyPreset (3);
    panel->programMenuChosen (ol::ui::firstUserPresetId, ol::ui::findUserPresets (OrluneProcessor::getUserPresetFolder()));
    EXPECT_EQ (processor.presetName, "Kept");
    // A loaded user preset leaves presetIndex at -1, meaning no factory program.
    EXPECT_EQ (processor.presetIndex, -1);

    panel->programMenuChosen (ol::ui::saveAsId, {});
    ASSERT_NE (access.saveDialog(), nullptr);
    EXPECT_TRUE (access.saveDialog()->isCurrentlyModal());
}

TEST_F (PanelProgramsTest, APresetThatCannotBeLoadedSaysSo)
{
    const auto gone = OrluneProcessor::getUserPresetFolder().getChildFile ("Gone.orlune");
    processor.applyPreset (9);
    const int changes = processor.stateChangeCount;

    // "Gone.orlune" is never created. Its load fails without touching the program (still index 9)
    // or adding a state change.
    panel->programMenuChosen (ol::ui::firstUserPresetId, { gone });
    EXPECT_EQ (statusText(), "COULD NOT LOAD PRESET");
    EXPECT_EQ (processor.presetIndex, 9);
    EXPECT_EQ (processor.stateChangeCount, changes);
}

TEST_F (PanelProgramsTest, TheHostHearsOnceATickOfWhatTheMenuAppliesAndOfNothingElse)
{
    HostLog host { processor };
    ASSERT_TRUE (processor.saveUserPreset ("Kept"));
    const auto presets = ol::ui::findUserPresets (OrluneProcessor::getUserPresetFolder());
    const auto gone = OrluneProcessor::getUserPresetFolder().getChildFile ("Gone.orlune");
    juce::MemoryBlock hostState;
    // The host's state is captured before any case, so the last case restores a state the host
    // already holds.
    processor.getStateInformation (hostState);

    struct Case
    {
        const char* what;
        std::function<void()> act;
        int notices;
    };

    const Case cases[] = {
        { "a factory program", [&] { panel->programMenuChosen (14, {}); }, 1 },
        { "a user preset", [&] { panel->programMenuChosen (ol::ui::firstUserPresetId, presets); }, 1 },
        { "two programs within one tick", [&] { panel->programMenuChosen (3, {}); panel->stepProgram (1); }, 1 },
        { "a preset that cannot be loaded", [&] { panel->programMenuChosen (ol::ui::firstUserPresetId, { gone }); }, 0 },
        { "a dismissed menu", [&] { panel->programMenuChosen (0, {}); }, 0 },
        { "a state the host restores", [&] { processor.setStateInformation (hostState.getData(), (int) hostState.getSize()); }, 0 },
    };

    // Each case starts with a tick that flushes anything pending. Notices must not arrive during
    // the action, only at the following ticks. Two programs applied within one tick still give a
    // single notice, and the second tick shows no further notice arrives.
    for (const auto& c : cases)
    {
        panel->timerCallback();
        host.stateChanges = 0;
        c.act();
        EXPECT_EQ (host.stateChanges, 0) << c.what << ": told at the next tick, not at once";
        panel->timerCallback();
        panel->timerCallback();
        EXPECT_EQ (host.stateChanges, c.notices) << c.what;
    }
}

TEST_F (PanelProgramsTest, AnEditJustBeforeTheEditorClosesStillReachesTheHost)
{
    HostLog host { processor };
    panel->timerCallback();
    // The dice edit is made after a tick and the panel is destroyed before the next one.
    // Destroying the panel still delivers the pending notice.
    panel->rollDice();
    panel.reset();
    EXPECT_EQ (host.stateChanges, 1);
}

TEST_F (PanelProgramsTest, SaveStoresAPresetUnderTheTypedNameWhichTheMenuThenLists)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    processor.applyPreset (13);
    HostLog host { processor };
    press (access.saveKey());

    auto* dialog = access.saveDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->isCurrentlyModal());
    // The dialog opens with the current program's name, "Acid Line" after applyPreset(13), already
    // typed in.
    EXPECT_EQ (dialog->getTextEditorContents ("name"), "Acid Line");

    dialog->getTextEditor ("name")->setText ("My Acid");
    type (*dialog, juce::KeyPress::returnKey);
    waitForDialogToClose();

    EXPECT_EQ (access.saveDialog(), nullptr);
    EXPECT_EQ (statusText(), "PRESET SAVED");
    EXPECT_EQ (processor.presetName, "My Acid");
    EXPECT_EQ (userPresetNames(), juce::StringArray ("My Acid"));
    panel->timerCallback();
    // Saving renames the current program, and the host learns of it at the next tick.
    EXPECT_EQ (host.stateChanges, 1) << "the program's new name goes into the host's project";

    const auto menu = ol::ui::buildProgramMenu (processor.presetIndex, ol::ui::findUserPresets (OrluneProcessor::getUserPresetFolder()));
    bool listed = false;
    // The second iterator argument makes it search submenus too. The only user preset must appear
    // under firstUserPresetId with the typed name.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        listed = listed || (it.getItem().itemID == ol::ui::firstUserPresetId && it.getItem().text == "My Acid");
    EXPECT_TRUE (listed);
}

TEST_F (PanelProgramsTest, EscapeCancelsAndAnEmptyNameIsRefused)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    press (access.saveKey());
    ASSERT_NE (access.saveDialog(), nullptr);
    access.saveDialog()->getTextEditor ("name")->setText ("Never");
    type (*access.saveDialog(), juce::KeyPress::escapeKey);
    waitForDialogToClose();
    EXPECT_EQ (access.saveDialog(), nullptr);
    EXPECT_TRUE (userPresetNames().isEmpty());

    press (access.saveKey());
    ASSERT_NE (access.saveDialog(), nullptr);
    // A name of spaces alone is refused: no file is written and the status says the save failed.
    access.saveDialog()->getTextEditor ("name")->setText ("   ");
    type (*access.saveDialog(), juce::KeyPress::returnKey);
    waitForDialogToClose();
    EXPECT_EQ (statusText(), "COULD NOT SAVE PRESET");
    EXPECT_TRUE (userPresetNames().isEmpty());
}

TEST_F (PanelProgramsTest, ASecondSaveRequestKeepsTheOpenDialogAndWhatWasTyped)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    press (access.saveKey());
    auto* first = access.saveDialog();
    ASSERT_NE (first, nullptr);
    first->getTextEditor ("name")->setText ("Half typed");

    panel->programMenuChosen (ol::ui::saveAsId, {});
    // A second save request neither replaces the open dialog nor clears its text.
    EXPECT_EQ (access.saveDialog(), first);
    EXPECT_EQ (first->getTextEditorContents ("name"), "Half typed");
}

TEST_F (PanelProgramsTest, ClosingTheEditorClosesItsDialogAndItsMenu)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    access.tapeLabel().mouseDown (Mouse { access.tapeLabel(), {} }.at ({}));
    press (access.saveKey());
    // The SafePointer becomes null when the dialog is deleted, which shows whether the dialog was
    // destroyed along with the panel.
    juce::Component::SafePointer<juce::AlertWindow> dialog (access.saveDialog());
    ASSERT_NE (dialog, nullptr);
    dialog->getTextEditor ("name")->setText ("Orphan");
    const int changes = processor.stateChangeCount;

    panel.reset();
    EXPECT_EQ (dialog, nullptr) << "the dialog went with its panel";

    // Whatever the menu and the dialog still deliver finds no panel and does nothing.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages();
    EXPECT_TRUE (userPresetNames().isEmpty());
    EXPECT_EQ (processor.stateChangeCount, changes);
}

TEST_F (PanelProgramsTest, AFinishedDialogThatIsNotThePanelsSavesNothing)
{
    ORLUNE_SKIP_WITHOUT_DISPLAY();
    const auto stray = ol::ui::makeSaveDialog ("Stray", nullptr);
    // These cover a dialog that is not the panel's, a null panel and a null dialog, each with
    // result 1. None of them writes a preset.
    ol::ui::Panel::saveDialogFinished (1, panel.get(), stray.get());
    ol::ui::Panel::saveDialogFinished (1, nullptr, stray.get());
    ol::ui::Panel::saveDialogFinished (1, panel.get(), nullptr);
    EXPECT_TRUE (userPresetNames().isEmpty());
}

TEST_F (PanelProgramsTest, AFailedSaveLeavesTheProgramAndItsNameShowing)
{
    // A folder where the preset's file would go: the save is refused.
    ASSERT_TRUE (OrluneProcessor::getUserPresetFolder().getChildFile ("Blocked.orlune").createDirectory().wasOk());
    processor.applyPreset (13);
    panel->timerCallback();

    press (access.saveKey());
    ASSERT_NE (access.saveDialog(), nullptr);
    access.saveDialog()->getTextEditor ("name")->setText ("Blocked");
    type (*access.saveDialog(), juce::KeyPress::returnKey);
    waitForDialogToClose();
    panel->timerCallback();

    EXPECT_EQ (statusText(), "COULD NOT SAVE PRESET");
    EXPECT_EQ (access.tapeLabel().getText(), "Acid Line");
    // After the failed save and a tick, the label and number still show Acid Line, 14 (index 13
    // plus one).
    EXPECT_EQ (access.programDisplay().getValue(), 14);
    EXPECT_EQ (processor.presetIndex, 13);
}

TEST_F (PanelProgramsTest, AStoredIndexBeyondAnyProgramShowsNoNumberAndNextGoesToTheFirst)
{
    // A host chunk whose program index is the largest int, as a damaged project might hold.
    auto tree = processor.buildStateTree();
    // The index is written as a property string and round-tripped through the binary chunk the
    // host would hold.
    tree.setProperty ("presetIndex", "2147483647", nullptr);
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), chunk);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    panel->timerCallback();

    // -1 is the value the display holds when it shows no number.
    EXPECT_EQ (access.programDisplay().getValue(), -1);

    press (access.nextKey());
    // ">" goes to program 0 rather than stepping from the stored index.
    EXPECT_EQ (processor.presetIndex, 0);
    EXPECT_EQ (statusText(), "START  INIT");
}
