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

#include "engine/platform/os_file_transfer.h"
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

int Descriptor(OsFileHandle file)
{
    return static_cast<int>(file);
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

bool OsFileRead(OsFileHandle file, void* buffer, uint32_t count, uint32_t* bytesRead)
{
    auto* bytes = static_cast<char*>(buffer);
    return OsFileTransferAll(count, bytesRead, [&](uint32_t done, uint32_t portion) -> int64_t {
        ssize_t result;
        do result = read(Descriptor(file), bytes + done, portion);
        while (result < 0 && errno == EINTR);
        return result;
    });
}

bool OsFileWrite(OsFileHandle file, const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    const auto* bytes = static_cast<const char*>(buffer);
    return OsFileTransferAll(count, bytesWritten, [&](uint32_t done, uint32_t portion) -> int64_t {
        ssize_t result;
        do result = write(Descriptor(file), bytes + done, portion);
        while (result < 0 && errno == EINTR);
        return result;
    });
}

uint32_t OsFileSeek(OsFileHandle file, int32_t offset, int32_t origin)
{
    static constexpr int WHENCE[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return OS_FILE_BAD_POSITION;
    const int fd = Descriptor(file);
    const off_t before = lseek(fd, 0, SEEK_CUR);
    const off_t position = lseek(fd, offset, WHENCE[origin]);
    if (position < 0) return OS_FILE_BAD_POSITION;
    // As SetFilePointer without a high part: a position past 32 bits fails
    // rather than wrap, and the position goes back to where it was.
    if (position >= off_t{OS_FILE_BAD_POSITION}) {
        lseek(fd, before, SEEK_SET);
        return OS_FILE_BAD_POSITION;
    }
    return static_cast<uint32_t>(position);
}

uint64_t OsFileSize(OsFileHandle file)
{
    struct stat info;
    if (fstat(Descriptor(file), &info) != 0) return OS_FILE_BAD_SIZE;
    return static_cast<uint64_t>(info.st_size);
}

bool OsFileFlush(OsFileHandle file)
{
    return fsync(Descriptor(file)) == 0;
}

void OsFileClose(OsFileHandle file)
{
    close(Descriptor(file));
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
