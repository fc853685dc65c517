// The save dialog under the real keyboard, while another window (a host's) held the focus.

#include "BothServers.h"
#include "EditorOnScreen.h"
#include "support/ScreenWindows.h"

namespace
{
// A host's window beside the editor, holding the keyboard focus as a DAW's does; it logs
// the keys that reach it.
class FocusHolder : public juce::Component
{
public:
    // Becomes a top-level window of its own on the desktop, placed away from the editor, and able
    // to take the keyboard focus.
    FocusHolder()
    {
        setWantsKeyboardFocus (true);
        setBounds (1500, 100, 300, 200);
        addToDesktop (0);
        setVisible (true);
    }

    // Records every key that reaches it and consumes it, so a non-empty list means the server or
    // the dialog let keys slip through to the host.
    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.add (key.getTextDescription());
        return true;
    }

    juce::StringArray keys;
};

// Runs each test once per parameter value of OnBothServers, with the focus held by the FocusHolder
// before the test begins.
class SaveDialogTyping : public OnBothServers<EditorOnScreen>
{
protected:
    void SetUp() override
    {
        OnBothServers<EditorOnScreen>::SetUp();
        // The base may have skipped the test or failed. Creating the holder then would only add a
        // window to a run that does not count.
        if (IsSkipped() || HasFatalFailure())
            return;

        holder = std::make_unique<FocusHolder>();
        // Lets the new window reach the screen before it is raised and asked for the focus.
        testsupport::RealInput::pump (100);
        holder->toFront (true);
        holder->grabKeyboardFocus();
        // Without the holder really holding the focus, the tests could not show that the dialog
        // takes it from another window.
        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return holder->hasKeyboardFocus (false); }, 5000));
    }

    void TearDown() override
    {
        holder.reset();
        OnBothServers<EditorOnScreen>::TearDown();
    }

    // SAVE with the real mouse; the dialog is up and has settled.
    juce::AlertWindow* clickSave()
    {
        input.click (centreOf (access->saveKey()));
        // Returns nullptr if no dialog shows within five seconds. The extra 150 ms lets it finish
        // taking the focus before keys are sent.
        testsupport::RealInput::pumpUntil ([this] { return access->saveDialog() != nullptr; }, 5000);
        testsupport::RealInput::pump (150);
        return access->saveDialog();
    }

    static juce::File preset (const juce::String& name)
    {
        return OrluneProcessor::getUserPresetFolder().getChildFile (name + ".orlune");
    }

    static void writeMarker (const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        // The marker text lets stillMarker tell a file that no save has touched from one a save
        // has written over.
        ASSERT_TRUE (file.replaceWithText ("<ORLUNE marker=\"old\"/>"));
    }

    static bool stillMarker (const juce::File& file) { return file.loadFileAsString().contains ("marker=\"old\""); }

    static juce::Button* buttonOf (juce::AlertWindow& window, const juce::String& text)
    {
        // Looks only at the window's direct children, and the text must match exactly. Gives
        // nullptr when no button matches.
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
                return button;
        return nullptr;
    }

    std::unique_ptr<FocusHolder> holder;
};
} // namespace

// Runs every test of the fixture with false and then with true, named by serverName.
INSTANTIATE_TEST_SUITE_P (Servers, SaveDialogTyping, ::testing::Values (false, true), serverName);

TEST_P (SaveDialogTyping, TheNameFieldHasTheFocusWithItsTextSelected)
{
    auto* dialog = clickSave();
    ASSERT_NE (dialog, nullptr);

    ASSERT_NE (dialog->getTextEditor ("name"), nullptr);
    auto& field = *dialog->getTextEditor ("name");
    EXPECT_TRUE (field.hasKeyboardFocus (false));
    // The whole text is selected, so typed keys replace the name instead of adding to it.
    EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getTotalNumChars()));
    // Checks the server's own focus window, not only JUCE's focus, because the server decides
    // where real keys go.
    EXPECT_EQ (testsupport::focusWindow(), (testsupport::NativeWindow) dialog->getPeer()->getNativeHandle())
        << "the server sends the keys to the dialog";
}

TEST_P (SaveDialogTyping, TypedKeysReplaceTheNameAndReturnSavesIt)
{
    // What an earlier save cut short by a killed host left: the save clears it away.
    const auto leftover = OrluneProcessor::getUserPresetFolder().getChildFile (".5e1f0a2b");
    writeMarker (leftover);
    // Dated an hour back, as a file left by an earlier save would be. The save is expected to
    // remove it.
    ASSERT_TRUE (leftover.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));

    ASSERT_NE (clickSave(), nullptr);

    input.type ("Deep Bass");
    input.key ("Return");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->saveDialog() == nullptr; }, 5000));

    EXPECT_TRUE (preset ("Deep Bass").existsAsFile());
    // Init would exist if the typed keys had not replaced the selected name.
    EXPECT_FALSE (preset ("Init").existsAsFile());
    EXPECT_FALSE (leftover.exists());
    EXPECT_EQ (processor.presetName, "Deep Bass");
    EXPECT_EQ (access->statusLine().getText(), "PRESET SAVED");
    EXPECT_TRUE (holder->keys.isEmpty()) << "keys reached the host: " << holder->keys.joinIntoString (" ");
}

// Whatever the field holds when Save is pressed, a name whose file exists asks first: the
// program's own name left as it was, a name typed exactly, and one that matches only once it
// is made a legal file name. Each declines one way, then replaces.
TEST_P (SaveDialogTyping, SavingOverAnExistingPresetAlwaysAsksFirst)
{
    // The three ways the replace question can be declined, one per case.
    enum class Decline { escape, cancelButton, windowClosed };
    struct Case
    {
        const char* typed;  // nullptr: the program's name left in the field
        const char* existing;
        Decline decline;
    };

    const Case cases[] = {
        { nullptr, "Init", Decline::escape },
        { "My Sweep 1", "My Sweep 1", Decline::cancelButton },
        { "a\\b", "ab", Decline::windowClosed },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.existing);
        const auto file = preset (c.existing);
        // Puts a marked file in place under the name the save will resolve to, and keeps its bytes
        // to compare after declining.
        writeMarker (file);
        juce::MemoryBlock before;
        ASSERT_TRUE (file.loadFileAsData (before));

        // Opens the dialog, types the name if the case has one, and presses Return. Returns the
        // replace question, or nullptr if none came within five seconds.
        const auto askWithSave = [&]() -> ol::ui::ReplaceQuestion*
        {
            if (clickSave() == nullptr)
                return nullptr;
            if (c.typed != nullptr)
                input.type (c.typed);
            input.key ("Return");
            testsupport::RealInput::pumpUntil ([this] { return access->replaceQuestion() != nullptr; }, 5000);
            testsupport::RealInput::pump (150);
            return access->replaceQuestion();
        };

        auto* question = askWithSave();
        ASSERT_NE (question, nullptr) << "replaced without asking";
        // The save dialog has already closed once the question is up.
        EXPECT_EQ (access->saveDialog(), nullptr);
        EXPECT_EQ (question->question(), "A preset named \"" + juce::String (c.existing) + "\" exists. Replace it?");

        switch (c.decline)
        {
            case Decline::escape: input.key ("Escape"); break;
            case Decline::cancelButton: input.click (centreOf (*buttonOf (*question, "Cancel"))); break;
            case Decline::windowClosed:
                // Asks for the close through the native window, as a title bar's close button
                // would.
                testsupport::askToClose ((testsupport::NativeWindow) question->getPeer()->getNativeHandle());
                break;
        }
        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->replaceQuestion() == nullptr; }, 5000));
        juce::MemoryBlock after;
        file.loadFileAsData (after);
        // Byte-for-byte equal: declining must leave the existing preset untouched.
        EXPECT_EQ (after, before) << "the preset changed although the question was declined";

        // Asked again, Return replaces.
        ASSERT_NE (askWithSave(), nullptr);
        input.key ("Return");
        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->replaceQuestion() == nullptr; }, 5000));
        EXPECT_FALSE (stillMarker (file));
        EXPECT_EQ (processor.presetName, c.existing);
        EXPECT_EQ (access->statusLine().getText(), "PRESET SAVED");
        // Exactly one entry in the folder: the replaced preset, with no second copy left beside
        // it.
        EXPECT_EQ (OrluneProcessor::getUserPresetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
            << "a save over a preset leaves that one file";
        EXPECT_TRUE (holder->keys.isEmpty()) << "keys reached the host: " << holder->keys.joinIntoString (" ");

        // Empties the folder and applies program 0, so each case starts with no presets and the
        // first program's name in the field.
        OrluneProcessor::getUserPresetFolder().deleteRecursively();
        processor.applyPreset (0);
    }
}
