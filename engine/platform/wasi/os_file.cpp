// File services on WASI: opening, closing, deleting and renaming. WASI has no
// file locks and no permission bits, so Win32's share mode 0 is kept within the
// program by a list of the files its streams hold, and there is no read-only
// mark to clear. In a browser no directory is opened to the program, so every
// open fails and the streams give their error results.
#include "engine/platform/os_file.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/platform/posix/os_path.h"

namespace {

struct HeldFile {
    dev_t device;
    ino_t inode;
    int descriptor;
};

std::vector<HeldFile>& HeldFiles()
{
    static std::vector<HeldFile> held;
    return held;
}

bool SameFile(const HeldFile& held, const struct stat& info)
{
    return held.device == info.st_dev && held.inode == info.st_ino;
}

bool IsHeld(const struct stat& info)
{
    const std::vector<HeldFile>& held = HeldFiles();
    return std::any_of(held.begin(), held.end(), [&](const HeldFile& file) { return SameFile(file, info); });
}

// Whether a stream of this program holds the file at the path open.
bool PathIsHeld(const char* systemPath)
{
    struct stat info;
    return stat(systemPath, &info) == 0 && IsHeld(info);
}

}  // namespace

void OsFileSetNormalAttributes(const char*) {}

OsFileHandle OsFileOpen(const char* path, OsFileAccess access, OsFileCreation creation)
{
    SystemPath systemPath;
    if (!ToSystemPath(path, systemPath)) return OS_FILE_INVALID;
    // No O_TRUNC: an existing file is truncated only once no stream holds it.
    int flags = access == OsFileAccess::Write ? O_WRONLY : O_RDONLY;
    if (creation == OsFileCreation::CreateAlways) flags |= O_CREAT;
    const int fd = open(systemPath, flags, 0666);
    if (fd < 0) return OS_FILE_INVALID;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || IsHeld(info) ||
        (creation == OsFileCreation::CreateAlways && ftruncate(fd, 0) != 0)) {
        close(fd);
        return OS_FILE_INVALID;
    }
    HeldFiles().push_back({info.st_dev, info.st_ino, fd});
    return fd;
}

void OsFileClose(OsFileHandle file)
{
    std::vector<HeldFile>& held = HeldFiles();
    std::erase_if(held, [&](const HeldFile& entry) { return entry.descriptor == file; });
    close(static_cast<int>(file));
}

bool OsFileRemove(const char* path)
{
    SystemPath systemPath;
    if (!ToSystemPath(path, systemPath) || PathIsHeld(systemPath)) return false;
    return unlink(systemPath) == 0;
}

bool OsFileRename(const char* oldPath, const char* newPath)
{
    SystemPath oldSystemPath;
    SystemPath newSystemPath;
    struct stat existing;
    if (!ToSystemPath(oldPath, oldSystemPath) || !ToSystemPath(newPath, newSystemPath) ||
        PathIsHeld(oldSystemPath))
        return false;
    // Win32 never replaces an existing file on rename. WASI's rename has no
    // no-replace flag, so the check comes first; the program is the only one
    // that writes while it runs.
    if (lstat(newSystemPath, &existing) == 0) return false;
    return rename(oldSystemPath, newSystemPath) == 0;
}
