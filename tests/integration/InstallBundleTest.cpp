// tools/install-bundle.sh, which the main job runs, run as a user would with HOME pointed at
// a scratch folder: whatever ~/.vst3 held, afterwards it holds exactly the built bundle.

#include "support/ChildRun.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
testsupport::ChildRun runInstall (const juce::File& home, const juce::File& buildDir)
{
    return testsupport::runChild ({ "env", "HOME=" + home.getFullPathName(), "ORLUNE_BUILD_DIR=" + buildDir.getFullPathName(),
                                    "bash", juce::File (ORLUNE_SOURCE_DIR).getChildFile ("tools/install-bundle.sh").getFullPathName() });
}

// Every file under a folder, by its path inside it, with its bytes.
std::map<juce::String, juce::MemoryBlock> filesUnder (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
        entry.getFile().loadFileAsData (files[entry.getFile().getRelativePathFrom (folder)]);
    return files;
}

class InstallBundle : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (home.createDirectory()); }
    void TearDown() override { home.deleteRecursively(); }

    juce::File vst3() const { return home.getChildFile (".vst3"); }
    juce::File installed() const { return vst3().getChildFile ("Orlune.vst3"); }

    // An old bundle of that name: a stale module and a file the build no longer makes.
    void installStaleBundle() const
    {
        for (const auto& [path, text] : { std::pair { "Contents/x86_64-linux/Orlune.so", "old module" },
                                          std::pair { "Contents/Resources/old.txt", "left over" } })
        {
            const auto file = installed().getChildFile (path);
            ASSERT_TRUE (file.create() && file.replaceWithText (text)) << path;
        }
    }

    const juce::File built { ORLUNE_BUNDLE_PATH };
    const juce::File buildDir { ORLUNE_BUILD_DIR };
    const juce::File home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("orlune-install-home-" + juce::Uuid().toString());
};
} // namespace

TEST_F (InstallBundle, LeavesExactlyTheBuiltBundleWhateverWasInstalled)
{
    const auto expected = filesUnder (built);
    ASSERT_FALSE (expected.empty());

    const struct { const char* before; std::function<void()> prepare; } cases[] = {
        { "no ~/.vst3 at all", [] {} },
        { "the bundle removed after an earlier install", [this] { ASSERT_TRUE (vst3().createDirectory()); } },
        { "an old bundle", [this] { installStaleBundle(); } },
        { "a bundle the same script installed", [this] { ASSERT_EQ (runInstall (home, buildDir).exitCode, 0); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.before);
        ASSERT_TRUE (vst3().deleteRecursively());
        c.prepare();

        const auto outcome = runInstall (home, buildDir);
        EXPECT_EQ (outcome.exitCode, 0) << outcome.output;
        EXPECT_TRUE (filesUnder (installed()) == expected);

        // Nothing else is left in the folder hosts scan, not even hidden staging copies.
        EXPECT_EQ (vst3().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
        EXPECT_EQ (vst3().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    }
}

TEST_F (InstallBundle, WithNothingBuiltItSaysSoAndLeavesTheInstalledBundleAlone)
{
    installStaleBundle();
    const auto before = filesUnder (installed());
    const auto emptyBuild = home.getChildFile ("empty-build");
    ASSERT_TRUE (emptyBuild.createDirectory());

    const auto outcome = runInstall (home, emptyBuild);
    EXPECT_EQ (outcome.exitCode, 1) << outcome.output;
    EXPECT_TRUE (outcome.output.contains ("no built bundle")) << outcome.output;
    EXPECT_TRUE (filesUnder (installed()) == before);
}
