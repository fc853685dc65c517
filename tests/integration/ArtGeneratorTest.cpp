/*
 * Runs the art generator tool as a separate process and checks its output against the images built
 * into the editor. A run into a temporary folder must exit with 0 and write 31 PNG files. Each
 * file must be byte for byte equal to the embedded data found under its file name with dots turned
 * into underscores. Malformed argument lists must make the tool exit with code 2.
 */
#include "editor/Assets.h"
#include "support/ChildRun.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
testsupport::ChildRun runGenerator (const juce::StringArray& arguments)
{
    juce::StringArray command { ORLUNE_ARTGEN_TOOL };
    command.addArray (arguments);
    return testsupport::runChild (command);
}

// The generator's output depends only on its code: a fresh run writes, byte for byte,
// the images the build embedded from an earlier run.
TEST (ArtGenerator, AFreshRunDrawsExactlyTheEmbeddedImages)
{
    juce::TemporaryFile folder;
    const auto run = runGenerator ({ folder.getFile().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto files = folder.getFile().findChildFiles (juce::File::findFiles, false, "*.png");
    EXPECT_EQ (files.size(), 31);

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        juce::MemoryBlock fresh;
        ASSERT_TRUE (file.loadFileAsData (fresh));

        int numBytes = 0;
        // The lookup key is the file name with each dot replaced, so a.png is looked up as a_png;
        // numBytes receives the size of the embedded data.
        const char* embedded = ol::assets::findImageData (file.getFileName().replace (".", "_").toRawUTF8(), numBytes);
        ASSERT_NE (embedded, nullptr);
        EXPECT_TRUE (fresh == juce::MemoryBlock (embedded, (size_t) numBytes));
    }

    folder.getFile().deleteRecursively();
}

TEST (ArtGenerator, RefusesAMalformedCommandLine)
{
    for (const auto& arguments : { juce::StringArray(), juce::StringArray { "a", "b" },
                                   juce::StringArray { "a", "--layout-overlay" }, juce::StringArray { "--layout-overlay", "x.png" } })
        EXPECT_EQ (runGenerator (arguments).exitCode, 2) << arguments.joinIntoString (" ");
}
} // namespace
