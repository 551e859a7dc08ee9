// File services on POSIX descriptors: reading, writing, positioning, size and
// flushing, the same on Linux and on WASI (whose open and close differ).
#include "engine/platform/os_file.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Descriptor(OsFileHandle file)
{
    return static_cast<int>(file);
}

}  // namespace

bool OsFileRead(OsFileHandle file, void* buffer, uint32_t count, uint32_t* bytesRead)
{
    ssize_t result;
    do result = read(Descriptor(file), buffer, count);
    while (result < 0 && errno == EINTR);
    *bytesRead = result > 0 ? static_cast<uint32_t>(result) : 0;
    return result >= 0;
}

bool OsFileWrite(OsFileHandle file, const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    ssize_t result;
    do result = write(Descriptor(file), buffer, count);
    while (result < 0 && errno == EINTR);
    *bytesWritten = result > 0 ? static_cast<uint32_t>(result) : 0;
    return result >= 0;
}

uint32_t OsFileSeek(OsFileHandle file, int32_t offset, int32_t origin)
{
    static constexpr int WHENCE[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return OS_FILE_BAD_POSITION;
    const off_t position = lseek(Descriptor(file), offset, WHENCE[origin]);
    return position < 0 ? OS_FILE_BAD_POSITION : static_cast<uint32_t>(position);
}

uint32_t OsFileSize(OsFileHandle file)
{
    struct stat info;
    if (fstat(Descriptor(file), &info) != 0) return OS_FILE_BAD_POSITION;
    return static_cast<uint32_t>(info.st_size);
}

bool OsFileFlush(OsFileHandle file)
{
    return fsync(Descriptor(file)) == 0;
}
