/*
 * Builds the program menu and carries out what is chosen from it. findUserPresets reads and sorts
 * the preset folder once; buildProgramMenu gives each file the id firstUserPresetId plus its index
 * in that list; applyProgramMenuChoice turns an id back into a file by indexing the same list, so
 * the caller must pass it the list the menu was built from. stepFactoryProgram moves through the
 * factory table without a menu.
 */
#include "editor/ProgramMenu.h"
#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace ol::ui
{
juce::Array<juce::Range<int>> userPresetGroups (int presetCount, int maxPerGroup)
{
    juce::Array<juce::Range<int>> groups;
    // No groups when the limit is unusable or the whole list fits in one window.
    if (maxPerGroup < 1 || presetCount <= maxPerGroup)
        return groups;

    // Ceiling division gives the fewest groups. For example, 450 presets at 200 a group gives 3
    // groups: 0–150, 150–300 and 300–450. With 401 presets the groups are 0–133, 133–267 and
    // 267–401, so their sizes differ by at most one.
    const int count = (presetCount + maxPerGroup - 1) / maxPerGroup;
    for (int i = 0; i < count; ++i)
        groups.add ({ (int) ((juce::int64) presetCount * i / count), (int) ((juce::int64) presetCount * (i + 1) / count) });
    return groups;
}

juce::String presetGroupName (const juce::String& firstName, const juce::String& lastName)
{
    return firstName + " / " + lastName;
}

juce::Array<juce::File> findUserPresets (const juce::File& folder)
{
    // The files share one folder, so their full paths sort as their names do. Each name's key is
    // made once, upper-cased as compareIgnoreCase compares, and keys are compared as UTF-8 bytes,
    // whose order is that of the characters; names equal but for case keep a fixed order too.
    struct Listed
    {
        std::string folded, exact;
        juce::File file;
    };

    std::vector<Listed> listed;
    for (const auto& file : listUserPresetFiles (folder))
    {
        const auto name = file.getFileName();
        listed.push_back ({ name.toUpperCase().toStdString(), name.toStdString(), file });
    }

    std::sort (listed.begin(), listed.end(), [] (const Listed& a, const Listed& b)
    {
        // Ties on the upper-cased key fall back to the exact bytes, so "abc" and "ABC" always come
        // out in the same order between runs.
        return std::tie (a.folded, a.exact) < std::tie (b.folded, b.exact);
    });

    juce::Array<juce::File> files;
    files.ensureStorageAllocated (juce::jmin ((int) listed.size(), maxListedUserPresets));
    // Files past the cap are dropped after sorting, so the ones kept are the first in name order.
    for (size_t i = 0; i < listed.size() && files.size() < maxListedUserPresets; ++i)
        files.add (listed[i].file);
    return files;
}

juce::PopupMenu buildProgramMenu (int presetIndex, const juce::Array<juce::File>& userPresets)
{
    const auto* programs = factoryPrograms();

    juce::StringArray categories;
    // Categories are collected in the order they first appear in the table, and that order sets
    // the order of the submenus.
    for (int i = 0; i < numFactoryPrograms; ++i)
        categories.addIfNotAlreadyThere (programs[i].category);

    juce::PopupMenu menu;

    for (const auto& category : categories)
    {
        juce::PopupMenu sub;
        for (int i = 0; i < numFactoryPrograms; ++i)
            if (category == programs[i].category)
                sub.addItem (i + 1, programs[i].name, true, i == presetIndex);

        menu.addSubMenu (category, sub);
    }

    // The list may be longer than the cap when a caller did not get it from findUserPresets.
    const int listed = juce::jmin (userPresets.size(), maxListedUserPresets);
    if (listed > 0)
    {
        // The ids stay those of the whole sorted list, grouped or not.
        const auto name = [&] (int i) { return userPresets.getReference (i).getFileNameWithoutExtension(); };
        const auto presetItems = [&] (juce::Range<int> range)
        {
            juce::PopupMenu items;
            for (int i = range.getStart(); i < range.getEnd(); ++i)
                items.addItem (firstUserPresetId + i, name (i));
            return items;
        };

        const auto groups = userPresetGroups (listed);
        if (groups.isEmpty())
        {
            menu.addSubMenu ("User", presetItems ({ 0, listed }));
        }
        else
        {
            juce::PopupMenu user;
            for (const auto& group : groups)
                user.addSubMenu (presetGroupName (name (group.getStart()), name (group.getEnd() - 1)), presetItems (group));
            menu.addSubMenu ("User", std::move (user));
        }
    }

    menu.addSeparator();
    menu.addItem (saveAsId, "Save as...");
    return menu;
}

ProgramMenuOutcome applyProgramMenuChoice (int itemId, const juce::Array<juce::File>& userPresets,
                                           OrluneProcessor& processor)
{
    if (itemId == saveAsId)
        return ProgramMenuOutcome::saveRequested;

    if (itemId >= firstUserPresetId && itemId < saveAsId)
    {
        // An index outside the list loads nothing and fails as a missing file would.
        const auto file = userPresets[itemId - firstUserPresetId];
        return processor.loadUserPreset (file) ? ProgramMenuOutcome::presetLoaded : ProgramMenuOutcome::loadFailed;
    }

    // Factory ids run from 1 to numFactoryPrograms. A dismissed menu's 0 matches none of the tests
    // and returns nothing.
    if (itemId >= 1 && itemId <= numFactoryPrograms)
    {
        processor.applyPreset (itemId - 1);
        return ProgramMenuOutcome::programApplied;
    }

    return ProgramMenuOutcome::nothing;
}

juce::String stepFactoryProgram (OrluneProcessor& processor, int delta)
{
    const int current = processor.presetIndex;
    // Taking % twice keeps the result non-negative, because C++ % keeps the sign of the left
    // operand. With N programs, current 0 and delta -1: (-1 % N + N) % N = N - 1.
    const int next = current >= 0 ? ((current + delta) % numFactoryPrograms + numFactoryPrograms) % numFactoryPrograms
                                  : (delta <= 0 ? numFactoryPrograms - 1 : 0);

    processor.applyPreset (next);

    const auto& program = factoryPrograms()[next];
    return juce::String (program.category).toUpperCase() + "  " + juce::String (program.name).toUpperCase();
}
} // namespace ol::ui
