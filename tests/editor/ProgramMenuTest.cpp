// The program menu as the user reads it (built, walked, never shown), what each of its
// choices does to the processor, and stepping through the factory programs.

#include "EditorTestSupport.h"
#include "editor/ProgramMenu.h"
#include "processor/FactoryPrograms.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// The "User" submenu one entry a line: a preset as "id name", a group as "name: first id-last id"
// when its ids run on without a gap (and its entries otherwise).
juce::StringArray userOutline (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        if (it.getItem().text != "User" || it.getItem().subMenu == nullptr)
            continue;

        juce::StringArray lines;
        for (juce::PopupMenu::MenuItemIterator entry (*it.getItem().subMenu); entry.next();)
        {
            const auto& item = entry.getItem();
            if (item.subMenu == nullptr)
            {
                lines.add (describe (item));
                continue;
            }
            juce::Array<int> ids;
            juce::StringArray entries;
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
            {
                ids.add (sub.getItem().itemID);
                entries.add (describe (sub.getItem()));
            }
            const bool runOn = ! ids.isEmpty() && ids.getLast() - ids.getFirst() == ids.size() - 1;
            lines.add (item.text + ": " + (runOn ? juce::String (ids.getFirst()) + "-" + juce::String (ids.getLast()) : entries.joinIntoString (", ")));
        }
        return lines;
    }
    return {};
}

// Files named by number, from 0, as the sorted list holds them (the menu reads only their names).
juce::Array<juce::File> numberedPresets (int count, int digits)
{
    juce::Array<juce::File> files;
    for (int i = 0; i < count; ++i)
        files.add (juce::File ("/presets/p" + juce::String (i).paddedLeft ('0', digits) + ".orlune"));
    return files;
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

TEST (ProgramMenuGroups, AreAsFewAsHoldTheLimitInOrderAndEven)
{
    using Ranges = std::vector<std::pair<int, int>>;
    struct Case
    {
        int count, limit;
        Ranges expected;
    };

    Ranges eightThousand;
    for (int start = 0; start < 8000; start += 200)
        eightThousand.push_back ({ start, start + 200 });

    const Case cases[] = {
        { 0, 200, {} },
        { 1, 200, {} },
        { 200, 200, {} },  // listed whole
        { 201, 200, { { 0, 100 }, { 100, 201 } } },
        { 400, 200, { { 0, 200 }, { 200, 400 } } },
        { 401, 200, { { 0, 133 }, { 133, 267 }, { 267, 401 } } },
        { 8000, 200, eightThousand },
        { 5, 2, { { 0, 1 }, { 1, 3 }, { 3, 5 } } },
    };

    for (const auto& c : cases)
    {
        Ranges got;
        for (const auto& r : ol::ui::userPresetGroups (c.count, c.limit))
            got.push_back ({ r.getStart(), r.getEnd() });
        EXPECT_EQ (got, c.expected) << c.count << " presets, at most " << c.limit;
    }

    // Whatever the count: the groups cover the list in order, none holds more than the limit,
    // there are as few as that allows and their sizes differ by one at most.
    for (int limit : { 1, 7, 200 })
        for (int count = limit + 1; count <= 3000; ++count)
        {
            const auto groups = ol::ui::userPresetGroups (count, limit);
            ASSERT_EQ (groups.size(), (count + limit - 1) / limit) << count << " / " << limit;
            int next = 0, smallest = count, largest = 0;
            for (const auto& g : groups)
            {
                ASSERT_EQ (g.getStart(), next);
                smallest = std::min (smallest, g.getLength());
                largest = std::max (largest, g.getLength());
                next = g.getEnd();
            }
            ASSERT_EQ (next, count);
            ASSERT_LE (largest, limit);
            ASSERT_LE (largest - smallest, 1) << count << " / " << limit;
        }
}

TEST_F (ProgramMenuTest, AShortListStaysWholeAndALongOneIsGroupedByItsEnds)
{
    ASSERT_EQ (ol::ui::maxPresetsPerGroup, 200);

    // As many as a group holds: one flat list, as ever.
    juce::StringArray flat;
    for (int i = 0; i < 200; ++i)
        flat.add (juce::String (1000 + i) + " p" + juce::String (i).paddedLeft ('0', 3));
    EXPECT_EQ (userOutline (ol::ui::buildProgramMenu (0, numberedPresets (200, 3))).joinIntoString ("|"), flat.joinIntoString ("|"));

    // One more: two groups, each named by its first and last preset, the ids those of the list.
    EXPECT_EQ (userOutline (ol::ui::buildProgramMenu (0, numberedPresets (201, 3))).joinIntoString ("|"),
               "p000 / p099: 1000-1099|p100 / p200: 1100-1200");

    // The most the menu lists: forty groups of two hundred.
    const auto most = userOutline (ol::ui::buildProgramMenu (0, numberedPresets (8000, 4)));
    ASSERT_EQ (most.size(), 40);
    for (int g = 0; g < 40; ++g)
    {
        const auto first = g * 200, last = first + 199;
        EXPECT_EQ (most[g], "p" + juce::String (first).paddedLeft ('0', 4) + " / p" + juce::String (last).paddedLeft ('0', 4) + ": "
                                + juce::String (1000 + first) + "-" + juce::String (1000 + last));
    }

    // Everything else stays where it was.
    const auto lines = outline (ol::ui::buildProgramMenu (0, numberedPresets (8000, 4)));
    ASSERT_EQ (lines.size(), 13);
    EXPECT_EQ (lines[11], "---");
    EXPECT_EQ (lines[12], "9000 Save as...");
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
