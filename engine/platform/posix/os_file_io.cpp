// File services on POSIX descriptors: reading, writing, positioning, size and
// flushing, the same on Linux and on WASI (whose open and close differ).
#include "engine/platform/os_file.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/os_file_transfer.h"

namespace {

int Descriptor(OsFileHandle file)
{
    return static_cast<int>(file);
}

}  // namespace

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
