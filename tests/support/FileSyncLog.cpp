/*
 * Defines fsync, fdatasync, rename and renameat in the test program and forwards each one to the
 * next definition, found with dlsym(RTLD_NEXT). While a FileSyncLog is alive, each call is first
 * recorded with the file's device and inode. All threads share one mutex-guarded vector of
 * records: the constructor clears it and arms recording, the destructor disarms it, and calls()
 * returns a copy.
 */
#include "FileSyncLog.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace
{
// Read on every intercepted call without taking the lock, so calls made while no log exists cost
// only this check.
std::atomic<bool> armed { false };
std::mutex lock;
std::vector<testsupport::FileSyncLog::Call> recorded;

void record (testsupport::FileSyncLog::Call call)
{
    const std::lock_guard<std::mutex> guard (lock);
    recorded.push_back (std::move (call));
}

void recordSync (int fd)
{
    struct stat st {};
    // When fstat fails, for example on a bad descriptor, nothing is recorded and the real call
    // still runs.
    if (armed && fstat (fd, &st) == 0)
        record ({ testsupport::FileSyncLog::Call::sync, st.st_dev, st.st_ino, st.st_size, {} });
}

void recordRename (int dirFd, const char* from, const char* to)
{
    struct stat st {};
    // Without following symlinks, renaming a link records the link's own inode.
    if (armed && fstatat (dirFd, from, &st, AT_SYMLINK_NOFOLLOW) == 0)
        record ({ testsupport::FileSyncLog::Call::rename, st.st_dev, st.st_ino, -1, to });
}

template <typename Function>
Function* next (const char* name)
{
    return reinterpret_cast<Function*> (dlsym (RTLD_NEXT, name));
}
} // namespace

// The C library's own, called on once the call is recorded (before it happens, so that a
// rename's source can still be looked at).
extern "C" int fsync (int fd)
{
    // Looked up once, on the first call, and kept for the life of the process.
    static auto* const real = next<int (int)> ("fsync");
    recordSync (fd);
    return real (fd);
}

extern "C" int fdatasync (int fd)
{
    static auto* const real = next<int (int)> ("fdatasync");
    recordSync (fd);
    return real (fd);
}

extern "C" int rename (const char* from, const char* to)
{
    static auto* const real = next<int (const char*, const char*)> ("rename");
    recordRename (AT_FDCWD, from, to);
    return real (from, to);
}

extern "C" int renameat (int fromDir, const char* from, int toDir, const char* to)
{
    static auto* const real = next<int (int, const char*, int, const char*)> ("renameat");
    recordRename (fromDir, from, to);
    return real (fromDir, from, toDir, to);
}

namespace testsupport
{
FileSyncLog::FileSyncLog()
{
    const std::lock_guard<std::mutex> guard (lock);
    recorded.clear();
    armed = true;
}

FileSyncLog::~FileSyncLog()
{
    armed = false;
}

std::vector<FileSyncLog::Call> FileSyncLog::calls() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return recorded;
}
} // namespace testsupport
