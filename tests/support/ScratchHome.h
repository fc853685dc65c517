#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport
{
// Points HOME, and with it the documents folder and the user preset folder, at an empty
// scratch folder for the object's life, so that a test never touches the real presets.
// The scratch folder lives in memory where it can: saving a preset syncs it to disk.
class ScratchHome
{
public:
    ScratchHome()
    {
        if (const char* home = std::getenv ("HOME"))
            savedHome = std::string (home);

        const juce::File memoryBacked ("/dev/shm");
        const auto root = memoryBacked.isDirectory() && memoryBacked.hasWriteAccess()
                              ? memoryBacked
                              : juce::File::getSpecialLocation (juce::File::tempDirectory);
        // A random name: tests run in parallel processes, and a name that only does not exist
        // yet can be picked by two of them at once, which would then share one preset folder.
        home = root.getChildFile ("orlune-scratch-home-" + juce::Uuid().toString());
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchHome()
    {
        if (savedHome)
            setenv ("HOME", savedHome->c_str(), 1);
        else
            unsetenv ("HOME");
        home.deleteRecursively();
    }

    const juce::File& folder() const noexcept { return home; }

private:
    std::optional<std::string> savedHome;
    juce::File home;

    JUCE_DECLARE_NON_COPYABLE (ScratchHome)
};
} // namespace testsupport
