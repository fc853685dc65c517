// The save dialog of the built bundle's editor in a host whose window holds the keyboard
// focus, as Ardour's does.

#include "BothServers.h"
#include "HostedEditor.h"
#include "processor/OrluneProcessor.h"

using HostedSaveDialog = OnBothServers<HostedEditor>;

INSTANTIATE_TEST_SUITE_P (Servers, HostedSaveDialog, ::testing::Values (false, true), serverName);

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
