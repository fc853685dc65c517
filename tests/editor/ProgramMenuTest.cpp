// The program menu as the user reads it (built, walked, never shown), what each of its
// choices does to the processor, and stepping through the factory programs.

#include "EditorTestSupport.h"
#include "editor/ProgramMenu.h"
#include "processor/FactoryPrograms.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

using ol::ui::ProgramMenuOutcome;

namespace
{
juce::String describe (const juce::PopupMenu::Item& item)
{
    return juce::String (item.itemID) + " " + item.text + (item.isTicked ? " *" : "") + (item.isEnabled ? "" : " (off)");
}

// One line per entry of the menu: a submenu as its name and its items, a separator as "---".
juce::StringArray outline (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
        {
            lines.add ("---");
        }
        else if (item.subMenu != nullptr)
        {
            juce::StringArray entries;
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                entries.add (describe (sub.getItem()));
            lines.add (item.text + ": " + entries.joinIntoString (", "));
        }
        else
        {
            lines.add (describe (item));
        }
    }
    return lines;
}

// The factory submenus as the table gives them: "Gates: 2 Sixteenth Gate, ...", with the
// program at `ticked` marked.
juce::StringArray factoryOutline (int ticked)
{
    juce::StringArray lines, categories;
    const auto* programs = factoryPrograms();
    for (int i = 0; i < numFactoryPrograms; ++i)
    {
        const juce::String entry = juce::String (i + 1) + " " + programs[i].name + (i == ticked ? " *" : "");
        if (categories.isEmpty() || categories[categories.size() - 1] != programs[i].category)
        {
            categories.add (programs[i].category);
            lines.add (juce::String (programs[i].category) + ": " + entry);
        }
        else
        {
            lines.set (lines.size() - 1, lines[lines.size() - 1] + ", " + entry);
        }
    }
    return lines;
}

class ProgramMenuTest : public ::testing::Test
{
protected:
    testsupport::ScratchHome home;
    OrluneProcessor processor;
    juce::File folder = OrluneProcessor::getUserPresetFolder();

    juce::File writePreset (const juce::String& fileName)
    {
        const auto file = folder.getChildFile (fileName);
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (file.replaceWithText (processor.buildStateTree().toXmlString()));
        return file;
    }
};
} // namespace

TEST_F (ProgramMenuTest, ListsTheFactoryProgramsByCategoryWithTheCurrentOneTicked)
{
    auto expected = factoryOutline (13);
    expected.add ("---");
    expected.add ("9000 Save as...");
    EXPECT_EQ (outline (ol::ui::buildProgramMenu (13, {})), expected);

    // The categories, in their order of first appearance, with the Part's id ranges.
    const auto first = outline (ol::ui::buildProgramMenu (-1, {}));
    const char* const starts[] = { "Start: 1 ", "Gates: 2 ", "Filter Lines: 8 ", "Acid: 14 ", "Tuned: 17 ",
                                   "Formant: 22 ", "Polymeter: 25 ", "Dub: 28 ", "Drums: 32 ", "Motion: 35 " };
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (first[i].startsWith (starts[i])) << first[i];
    EXPECT_TRUE (first[9].endsWith ("37 Random Voltage"));

    // After a step edit nothing is ticked.
    EXPECT_FALSE (first.joinIntoString ("|").contains (" *"));
}

TEST_F (ProgramMenuTest, UserPresetsAreListedByNameWithoutTheirExtension)
{
    for (const auto* name : { "b.orlune", "Dub.Wide.orlune", "A.orlune", "Bass Walk.orlune", "notes.txt", "Sub/x.orlune" })
        writePreset (name);

    const auto presets = ol::ui::findUserPresets (folder);
    ASSERT_EQ (presets.size(), 4);

    const auto lines = outline (ol::ui::buildProgramMenu (0, presets));
    ASSERT_EQ (lines.size(), 13);
    EXPECT_EQ (lines[10], "User: 1000 A, 1001 b, 1002 Bass Walk, 1003 Dub.Wide");
    EXPECT_EQ (lines[11], "---");
    EXPECT_EQ (lines[12], "9000 Save as...");
}

TEST_F (ProgramMenuTest, PresetsAreSortedByNameWithoutRegardToCase)
{
    // Letters compare as capitals, so "_" sorts after them; names equal but for case keep the order
    // of their characters; beyond ASCII, characters sort by their code.
    for (const auto* name : { "b", "a_", "ab", "Ab", "AB", "A", "\xc3\xa9", "z", "\xc3\x89" })
        writePreset (juce::String::fromUTF8 (name) + ".orlune");

    juce::StringArray names;
    for (const auto& f : ol::ui::findUserPresets (folder))
        names.add (f.getFileNameWithoutExtension());
    EXPECT_EQ (names.joinIntoString ("|"), juce::String::fromUTF8 ("A|AB|Ab|ab|a_|b|z|\xc3\x89|\xc3\xa9"));
}

#if defined(__unix__) || defined(__APPLE__)
TEST_F (ProgramMenuTest, OnlyRegularFilesWithTheExtensionInAnyCaseAreListed)
{
    for (const auto* name : { "a.orlune", "UPPER.ORLUNE", "Mixed.Orlune", "notes.txt", "orlune" })
        writePreset (name);
    ASSERT_TRUE (folder.getChildFile ("folder.orlune").createDirectory().wasOk());

    // A pipe would hold up whatever opened it; links count as what they point at.
    const auto at = [this] (const char* name) { return folder.getChildFile (name).getFullPathName().toStdString(); };
    ASSERT_EQ (mkfifo (at ("pipe.orlune").c_str(), 0600), 0);
    ASSERT_EQ (symlink (at ("pipe.orlune").c_str(), at ("to pipe.orlune").c_str()), 0);
    ASSERT_EQ (symlink (at ("a.orlune").c_str(), at ("link.orlune").c_str()), 0);
    ASSERT_EQ (symlink (at ("nowhere").c_str(), at ("dangling.orlune").c_str()), 0);
    ASSERT_EQ (symlink ("/dev/null", at ("null.orlune").c_str()), 0);

    juce::StringArray names;
    for (const auto& f : ol::ui::findUserPresets (folder))
        names.add (f.getFileName());
    EXPECT_EQ (names.joinIntoString ("|"), "a.orlune|link.orlune|Mixed.Orlune|UPPER.ORLUNE");
}
#endif

TEST_F (ProgramMenuTest, AMissingOrEmptyFolderGivesNoUserSubmenu)
{
    EXPECT_TRUE (ol::ui::findUserPresets (folder).isEmpty());
    ASSERT_TRUE (folder.createDirectory().wasOk());
    EXPECT_TRUE (ol::ui::findUserPresets (folder).isEmpty());
    EXPECT_EQ (outline (ol::ui::buildProgramMenu (0, {})).size(), 12);
}

TEST_F (ProgramMenuTest, PresetIdsNeverReachSaveAs)
{
    // More files than ids: the folder's list stops short, and so does a longer list given to the menu.
    ASSERT_TRUE (folder.createDirectory().wasOk());
    for (int i = 0; i <= ol::ui::maxListedUserPresets; ++i)
        ASSERT_TRUE (folder.getChildFile (juce::String (i).paddedLeft ('0', 5) + ".orlune").create().wasOk());

    const auto presets = ol::ui::findUserPresets (folder);
    ASSERT_EQ (presets.size(), 8000);
    EXPECT_EQ (presets.getLast().getFileName(), "07999.orlune");

    auto longer = presets;
    longer.add (folder.getChildFile ("08000.orlune"));

    const auto menu = ol::ui::buildProgramMenu (0, longer);
    int saveAsItems = 0, highestPresetId = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        saveAsItems += item.itemID == ol::ui::saveAsId ? 1 : 0;
        if (item.itemID >= ol::ui::firstUserPresetId && item.itemID != ol::ui::saveAsId)
            highestPresetId = std::max (highestPresetId, item.itemID);
    }
    EXPECT_EQ (saveAsItems, 1);
    EXPECT_EQ (highestPresetId, 8999);
}

TEST_F (ProgramMenuTest, ChoosingAProgramAppliesItAnew)
{
    EXPECT_EQ (ol::ui::applyProgramMenuChoice (14, {}, processor), ProgramMenuOutcome::programApplied);
    EXPECT_EQ (processor.presetIndex, 13);
    EXPECT_EQ (processor.presetName, "Acid Line");

    // The ticked program chosen again puts back what the knobs moved since.
    auto& cutoff = editortest::param (processor, "cutoff");
    const float programmed = cutoff.getValue();
    cutoff.setValueNotifyingHost (programmed > 0.5f ? 0.1f : 0.9f);
    const int changes = processor.stateChangeCount;

    EXPECT_EQ (ol::ui::applyProgramMenuChoice (14, {}, processor), ProgramMenuOutcome::programApplied);
    EXPECT_FLOAT_EQ (cutoff.getValue(), programmed);
    EXPECT_EQ (processor.stateChangeCount, changes + 1);
}

TEST_F (ProgramMenuTest, DismissalsAndUnknownIdsChangeNothing)
{
    processor.applyPreset (5);
    const int changes = processor.stateChangeCount;

    for (int id : { 0, -1, 38, 999, 9001 })
        EXPECT_EQ (ol::ui::applyProgramMenuChoice (id, {}, processor), ProgramMenuOutcome::nothing) << id;
    EXPECT_EQ (ol::ui::applyProgramMenuChoice (ol::ui::saveAsId, {}, processor), ProgramMenuOutcome::saveRequested);

    EXPECT_EQ (processor.stateChangeCount, changes);
    EXPECT_EQ (processor.presetIndex, 5);
}

TEST_F (ProgramMenuTest, APresetLoadsTheFileTheMenuShowed)
{
    processor.applyPreset (20);
    const auto file = writePreset ("Metal Copy.orlune");
    processor.applyPreset (0);

    const juce::Array<juce::File> shown { file };
    EXPECT_EQ (ol::ui::applyProgramMenuChoice (1000, shown, processor), ProgramMenuOutcome::presetLoaded);
    EXPECT_EQ (processor.presetName, "Metal Copy");
    EXPECT_EQ (processor.presetIndex, -1);
}

TEST_F (ProgramMenuTest, APresetThatCannotBeLoadedIsReportedAndChangesNothing)
{
    const auto gone = writePreset ("Gone.orlune");
    const auto foreign = folder.getChildFile ("Foreign.orlune");
    ASSERT_TRUE (foreign.replaceWithText ("<OTHER/>"));
    const auto notXml = folder.getChildFile ("Text.orlune");
    ASSERT_TRUE (notXml.replaceWithText ("just words"));
    const juce::Array<juce::File> shown { gone, foreign, notXml };
    ASSERT_TRUE (gone.deleteFile());

    processor.applyPreset (7);
    const int changes = processor.stateChangeCount;

    // The vanished file, another plug-in's XML, plain text, and an id past the list.
    for (int id : { 1000, 1001, 1002, 1003 })
        EXPECT_EQ (ol::ui::applyProgramMenuChoice (id, shown, processor), ProgramMenuOutcome::loadFailed) << id;

    EXPECT_EQ (processor.stateChangeCount, changes);
    EXPECT_EQ (processor.presetIndex, 7);
    EXPECT_EQ (processor.presetName, "Stepped Lowpass");
}

TEST_F (ProgramMenuTest, StepKeysWalkRoundTheFactoryTable)
{
    struct Case
    {
        int from, delta, to;
        const char* status;
    };

    const Case cases[] = {
        { 0, -1, 36, "MOTION  RANDOM VOLTAGE" },
        { 36, +1, 0, "START  INIT" },
        { 1, +1, 2, "GATES  TRANCE GATE" },
        { 2, -1, 1, "GATES  SIXTEENTH GATE" },
        { -1, -1, 36, "MOTION  RANDOM VOLTAGE" },  // from a user preset or an edited program
        { -1, +1, 0, "START  INIT" },
    };

    for (const auto& c : cases)
    {
        if (c.from >= 0)
            processor.applyPreset (c.from);
        processor.presetIndex = c.from;
        const int changes = processor.stateChangeCount;

        EXPECT_EQ (ol::ui::stepFactoryProgram (processor, c.delta), c.status) << c.from << " " << c.delta;
        EXPECT_EQ (processor.presetIndex, c.to);
        EXPECT_EQ (processor.stateChangeCount, changes + 1);
    }
}
