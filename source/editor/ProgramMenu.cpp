#include "editor/ProgramMenu.h"
#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"

#include <algorithm>

namespace ol::ui
{
juce::Array<juce::File> findUserPresets (const juce::File& folder)
{
    // Every file is looked at and its extension compared here: whether JUCE's wildcard match
    // minds the letter case differs from one system, and one kind of listing, to another.
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    files.removeIf ([] (const juce::File& f) { return ! isUserPresetFile (f); });

    // Names equal but for case keep a fixed order too.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto& pa = a.getFullPathName();
        const auto& pb = b.getFullPathName();
        const int c = pa.compareIgnoreCase (pb);
        return c != 0 ? c < 0 : pa.compare (pb) < 0;
    });

    if (files.size() > maxListedUserPresets)
        files.removeRange (maxListedUserPresets, files.size() - maxListedUserPresets);

    return files;
}

juce::PopupMenu buildProgramMenu (int presetIndex, const juce::Array<juce::File>& userPresets)
{
    const auto* programs = factoryPrograms();

    juce::StringArray categories;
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

    if (! userPresets.isEmpty())
    {
        juce::PopupMenu user;
        for (int i = 0; i < juce::jmin (userPresets.size(), maxListedUserPresets); ++i)
            user.addItem (firstUserPresetId + i, userPresets[i].getFileNameWithoutExtension());

        menu.addSubMenu ("User", user);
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
    const int next = current >= 0 ? ((current + delta) % numFactoryPrograms + numFactoryPrograms) % numFactoryPrograms
                                  : (delta <= 0 ? numFactoryPrograms - 1 : 0);

    processor.applyPreset (next);

    const auto& program = factoryPrograms()[next];
    return juce::String (program.category).toUpperCase() + "  " + juce::String (program.name).toUpperCase();
}
} // namespace ol::ui
