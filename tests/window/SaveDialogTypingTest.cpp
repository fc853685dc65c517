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
    FocusHolder()
    {
        setWantsKeyboardFocus (true);
        setBounds (1500, 100, 300, 200);
        addToDesktop (0);
        setVisible (true);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.add (key.getTextDescription());
        return true;
    }

    juce::StringArray keys;
};

class SaveDialogTyping : public OnBothServers<EditorOnScreen>
{
protected:
    void SetUp() override
    {
        OnBothServers<EditorOnScreen>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;

        holder = std::make_unique<FocusHolder>();
        testsupport::RealInput::pump (100);
        holder->toFront (true);
        holder->grabKeyboardFocus();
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
        ASSERT_TRUE (file.replaceWithText ("<ORLUNE marker=\"old\"/>"));
    }

    static bool stillMarker (const juce::File& file) { return file.loadFileAsString().contains ("marker=\"old\""); }

    std::unique_ptr<FocusHolder> holder;
};
} // namespace

INSTANTIATE_TEST_SUITE_P (Servers, SaveDialogTyping, ::testing::Values (false, true), serverName);

TEST_P (SaveDialogTyping, TheNameFieldHasTheFocusWithItsTextSelected)
{
    auto* dialog = clickSave();
    ASSERT_NE (dialog, nullptr);

    ASSERT_NE (dialog->getTextEditor ("name"), nullptr);
    auto& field = *dialog->getTextEditor ("name");
    EXPECT_TRUE (field.hasKeyboardFocus (false));
    EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getTotalNumChars()));
    EXPECT_EQ (testsupport::focusWindow(), (testsupport::NativeWindow) dialog->getPeer()->getNativeHandle())
        << "the server sends the keys to the dialog";
}

TEST_P (SaveDialogTyping, TypedKeysReplaceTheNameAndReturnSavesIt)
{
    ASSERT_NE (clickSave(), nullptr);

    input.type ("Deep Bass");
    input.key ("Return");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->saveDialog() == nullptr; }, 5000));

    EXPECT_TRUE (preset ("Deep Bass").existsAsFile());
    EXPECT_FALSE (preset ("Init").existsAsFile());
    EXPECT_EQ (processor.presetName, "Deep Bass");
    EXPECT_EQ (access->statusLine().getText(), "PRESET SAVED");
    EXPECT_TRUE (holder->keys.isEmpty()) << "keys reached the host: " << holder->keys.joinIntoString (" ");
}

TEST_P (SaveDialogTyping, ReturnOnAnUntouchedNameAsksBeforeReplacing)
{
    const auto init = preset ("Init");
    writeMarker (init);
    ASSERT_NE (clickSave(), nullptr);

    // Return at once: the name is the program's, not one the user gave, and Init exists.
    input.key ("Return");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->replaceQuestion() != nullptr; }, 5000));
    EXPECT_EQ (access->saveDialog(), nullptr);
    EXPECT_TRUE (stillMarker (init)) << "replaced without asking";

    // Escape declines: nothing written.
    testsupport::RealInput::pump (150);
    input.key ("Escape");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->replaceQuestion() == nullptr; }, 5000));
    EXPECT_TRUE (stillMarker (init));

    // Asked again, Return confirms and replaces.
    ASSERT_NE (clickSave(), nullptr);
    input.key ("Return");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->replaceQuestion() != nullptr; }, 5000));
    testsupport::RealInput::pump (150);
    input.key ("Return");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->replaceQuestion() == nullptr; }, 5000));
    EXPECT_FALSE (stillMarker (init));
    EXPECT_EQ (access->statusLine().getText(), "PRESET SAVED");
    EXPECT_TRUE (holder->keys.isEmpty()) << "keys reached the host: " << holder->keys.joinIntoString (" ");
}

TEST_P (SaveDialogTyping, ANameTypedOverAnExistingPresetReplacesIt)
{
    const auto init = preset ("Init");
    writeMarker (init);
    processor.applyPreset (13);  // the dialog opens with "Acid Line"
    ASSERT_NE (clickSave(), nullptr);

    input.type ("Init");
    input.key ("Return");
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return access->saveDialog() == nullptr; }, 5000));
    testsupport::RealInput::pump (100);

    EXPECT_EQ (access->replaceQuestion(), nullptr) << "a typed name needs no question";
    EXPECT_FALSE (stillMarker (init));
}
