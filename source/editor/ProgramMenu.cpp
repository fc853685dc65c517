#include "editor/ProgramMenu.h"
#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace ol::ui
{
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
        return std::tie (a.folded, a.exact) < std::tie (b.folded, b.exact);
    });

    juce::Array<juce::File> files;
    files.ensureStorageAllocated (juce::jmin ((int) listed.size(), maxListedUserPresets));
    for (size_t i = 0; i < listed.size() && files.size() < maxListedUserPresets; ++i)
        files.add (listed[i].file);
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
