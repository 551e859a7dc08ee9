// File services on Linux. Win32's share mode 0 is an exclusive flock taken at
// open, so a second open of a file that a stream holds fails in this process and
// in any other that locks; processes that do not lock are not kept out.
#include "engine/platform/os_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/posix/os_path.h"

namespace {

// Whether a stream (ours or another process's) holds the file open, which makes
// Win32 refuse to delete or rename it.
bool HeldByStream(const char* systemPath)
{
    const int fd = open(systemPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

}  // namespace

void OsFileSetNormalAttributes(const char* path)
{
    // The read-only mark is the owner's missing write permission.
    SystemPath systemPath;
    struct stat info;
    if (!ToSystemPath(path, systemPath) || stat(systemPath, &info) != 0) return;
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        chmod(systemPath, (info.st_mode & 07777) | S_IWUSR);
}

OsFileHandle OsFileOpen(const char* path, OsFileAccess access, OsFileCreation creation)
{
    SystemPath systemPath;
    if (!ToSystemPath(path, systemPath)) return OS_FILE_INVALID;
    // Non-blocking so that a FIFO cannot stall the open; only regular files are
    // kept, as CreateFileA on a directory fails. No O_TRUNC: an existing file is
    // truncated only once the lock shows that no stream holds it.
    int flags = access == OsFileAccess::Write ? O_WRONLY : O_RDONLY;
    if (creation == OsFileCreation::CreateAlways) flags |= O_CREAT;
    const int fd = open(systemPath, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return OS_FILE_INVALID;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        (creation == OsFileCreation::CreateAlways && ftruncate(fd, 0) != 0)) {
        close(fd);
        return OS_FILE_INVALID;
    }
    return fd;
}

void OsFileClose(OsFileHandle file)
{
    close(static_cast<int>(file));
}

bool OsFileRemove(const char* path)
{
    // Win32 deletes neither a read-only file nor one a stream holds; unlink
    // removes files only, as DeleteFileA does.
    SystemPath systemPath;
    struct stat info;
    if (!ToSystemPath(path, systemPath) || lstat(systemPath, &info) != 0) return false;
    if (S_ISREG(info.st_mode) && ((info.st_mode & S_IWUSR) == 0 || HeldByStream(systemPath)))
        return false;
    return unlink(systemPath) == 0;
}

bool OsFileRename(const char* oldPath, const char* newPath)
{
    SystemPath oldSystemPath;
    SystemPath newSystemPath;
    if (!ToSystemPath(oldPath, oldSystemPath) || !ToSystemPath(newPath, newSystemPath) ||
        HeldByStream(oldSystemPath))
        return false;
    // Win32 never replaces an existing file on rename.
    return renameat2(AT_FDCWD, oldSystemPath, AT_FDCWD, newSystemPath, RENAME_NOREPLACE) == 0;
}
