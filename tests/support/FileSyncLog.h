#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport
{
// The calls that make a written file durable and put it in place, as the process makes them:
// the test program defines fsync, fdatasync, rename and renameat itself, forwarding each to
// the C library. While a log exists each call is recorded with the file it concerns, named by
// device and inode, since a temporary's name is the code's own; otherwise nothing is.
// POSIX only.
class FileSyncLog
{
public:
    struct Call
    {
        enum Kind { sync, rename } kind;
        dev_t device = 0;
        ino_t inode = 0;     // the file synced, or the one renamed
        off_t size = -1;     // its size when synced
        std::string target;  // where it was renamed to, as the caller wrote it
    };

    FileSyncLog();
    ~FileSyncLog();

    std::vector<Call> calls() const;

    FileSyncLog (const FileSyncLog&) = delete;
    FileSyncLog& operator= (const FileSyncLog&) = delete;
};
} // namespace testsupport
