// A preset picked from a long list, which the program menu shows in groups, with the real
// pointer: the preset loaded is the one picked.

#include "EditorOnScreen.h"
#include "support/PopupMenus.h"

namespace
{
using LongPresetList = EditorOnScreen;
} // namespace

TEST_F (LongPresetList, APresetPickedInAGroupIsTheOneLoaded)
{
    // Thousands of empty files, which load as nothing, around one real preset.
    const auto folder = OrluneProcessor::getUserPresetFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE (folder.getChildFile ("p" + juce::String (i).paddedLeft ('0', 4) + ".orlune").create().wasOk());
    processor.applyPreset (13);
    const float savedCutoff = editortest::param (processor, "cutoff").getValue();
    const juce::String wanted ("p1500 real");
    ASSERT_TRUE (folder.getChildFile (wanted + ".orlune").replaceWithText (processor.buildStateTree().toXmlString()));
    processor.applyPreset (0);
    ASSERT_NE (editortest::param (processor, "cutoff").getValue(), savedCutoff);

    // 3001 presets make 16 groups of 187 or 188; the ninth holds the sorted places 1500 to 1687,
    // from the wanted one (its blank sorts before the dot of "p1500.orlune") to "p1686".
    const auto menus = [this] { return testsupport::openMenus (*editor); };
    input.click (centreOf (access->tapeLabel()));
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([&] { return menus().size() == 1; }, 3000));

    auto* user = testsupport::menuEntry (*menus().back(), "User");
    ASSERT_NE (user, nullptr);
    input.moveTo (centreOf (*user));
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([&] { return menus().size() == 2; }, 3000));

    auto* group = testsupport::menuEntry (*menus().back(), "p1500 real / p1686");
    ASSERT_NE (group, nullptr);
    input.moveTo (centreOf (*group));
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([&] { return menus().size() == 3; }, 3000));

    // A menu takes no click in the first quarter of a second it shows.
    auto* preset = testsupport::menuEntry (*menus().back(), wanted);
    ASSERT_NE (preset, nullptr);
    input.moveTo (centreOf (*preset));
    testsupport::RealInput::pump (300);
    input.click (centreOf (*preset));
    ASSERT_TRUE (testsupport::RealInput::pumpUntil ([] { return ! somethingModal(); }, 3000));
    testsupport::RealInput::pump (200);

    EXPECT_EQ (processor.presetName, wanted);
    EXPECT_EQ (access->tapeLabel().getText(), wanted);
    EXPECT_EQ (editortest::param (processor, "cutoff").getValue(), savedCutoff);
}
