// A saved preset is on the disk before it takes the preset's name: a power cut after a save
// finds the old preset or the new one whole, never a cut one.

#if defined(__unix__) || defined(__APPLE__)

#include "processor/OrluneProcessor.h"
#include "support/FileSyncLog.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

TEST (UserPresetSync, TheFileRenamedOverThePresetWasSyncedWholeBeforeTheRename)
{
    testsupport::ScratchHome home;
    const auto preset = OrluneProcessor::getUserPresetFolder().getChildFile ("Synced.orlune");

    for (const char* what : { "a new preset", "one saved over" })
    {
        SCOPED_TRACE (what);
        OrluneProcessor processor;
        testsupport::FileSyncLog log;
        ASSERT_TRUE (processor.saveUserPreset ("Synced"));
        const auto calls = log.calls();

        // The rename that put the preset in place, and the file it moved there.
        using Call = testsupport::FileSyncLog::Call;
        const auto rename = std::find_if (calls.begin(), calls.end(), [&] (const Call& c)
        {
            return c.kind == Call::rename && juce::File (c.target) == preset;
        });
        const bool renamed = rename != calls.end();
        ASSERT_TRUE (renamed) << "the preset was put in place by a rename";
        struct stat placed {};
        ASSERT_EQ (stat (preset.getFullPathName().toRawUTF8(), &placed), 0);
        ASSERT_EQ (placed.st_ino, rename->inode);

        // That file synced before the rename, with every byte the preset holds written.
        const auto synced = std::find_if (calls.begin(), rename, [&] (const Call& c)
        {
            return c.kind == Call::sync && c.device == rename->device && c.inode == rename->inode;
        });
        const bool syncedFirst = synced != rename;
        ASSERT_TRUE (syncedFirst) << "the file was not synced to the disk before it took the preset's name";
        EXPECT_EQ (synced->size, (off_t) preset.getSize());
    }
}

#endif
