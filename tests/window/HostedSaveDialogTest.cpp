// The save dialog of the built bundle's editor in a host whose window holds the keyboard
// focus, as Ardour's does.

#include "HostedEditor.h"
#include "processor/OrluneProcessor.h"
#include "support/WindowManager.h"

namespace
{
class HostedSaveDialog : public HostedEditor,
                         public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam())
        {
            ORLUNE_SKIP_WITHOUT_DISPLAY();
            windowManager = std::make_unique<testsupport::WindowManager>();
            ASSERT_TRUE (windowManager->running()) << windowManager->why();
        }
        HostedEditor::SetUp();
    }

    void TearDown() override
    {
        HostedEditor::TearDown();
        windowManager.reset();
    }

    std::unique_ptr<testsupport::WindowManager> windowManager;
};
} // namespace

INSTANTIATE_TEST_SUITE_P (Servers, HostedSaveDialog, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& info) { return info.param ? "UnderAWindowManager" : "OnABareServer"; });

TEST_P (HostedSaveDialog, KeysTypedAfterSaveNameThePreset)
{
    window->takeKeyboardFocus();
    ASSERT_TRUE (window->hasKeyboardFocus());

    input.click (centreOf (ol::ui::saveKeyBox));
    testsupport::RealInput::pump (300);  // the dialog comes up
    input.type ("Night Drive");
    input.key ("Return");

    const auto saved = OrluneProcessor::getUserPresetFolder().getChildFile ("Night Drive.orlune");
    EXPECT_TRUE (testsupport::RealInput::pumpUntil ([&saved] { return saved.existsAsFile(); }, 5000));
    EXPECT_FALSE (OrluneProcessor::getUserPresetFolder().getChildFile ("Init.orlune").existsAsFile());
    EXPECT_TRUE (window->keysReceived().isEmpty()) << "keys reached the host: " << window->keysReceived().joinIntoString (" ");
}
