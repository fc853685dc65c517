// The one place the test host writes the files a user names.

#include "UserFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

// A disk that fills up during a write takes only part of it, without an error. A file size
// limit does the same and stands in for the full disk; past the limit the system would send
// SIGXFSZ, which is ignored meanwhile.
TEST (UserFiles, ReportsAWriteTheSystemTookOnlyPartOf)
{
    const auto file = juce::File::createTempFile ("orlune-partial");
    juce::MemoryBlock data (5000, true);

    rlimit saved {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    const auto savedHandler = std::signal (SIGXFSZ, SIG_IGN);
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);

    juce::String error;
    const bool written = orlune::host::writeBinaryFile (file, data, error);

    setrlimit (RLIMIT_FSIZE, &saved);
    std::signal (SIGXFSZ, savedHandler);
    file.deleteFile();

    EXPECT_FALSE (written);
    EXPECT_EQ (error, "cannot write " + file.getFullPathName()
                          + ": the disk is full (only 1000 of 5000 bytes were written)");
}
