// File streams: open, close, positioning, and the narrow reads and writes.
#include "engine/runtime/file.h"

#include <new>

#include "engine/base/engine_assert.h"
#include "engine/platform/os_file.h"
#include "engine/runtime/file_mode.h"
#include "engine/runtime/text.h"

// Allocated together with its File when a stream opens and freed with it in FileClose.
struct FileState {
    OsFileHandle handle;
};

namespace {

// A stream that open returned and close has not yet freed; anything else is a
// programming error.
OsFileHandle StreamHandle(File* file)
{
    TOVI_ASSERT(file != nullptr && file->state != nullptr);
    return file->state->handle;
}

uint32_t ReadBytes(void* buffer, uint32_t count, File* file)
{
    // Starts at 0 because the system's result is dropped: the count alone tells the caller how the
    // read went.
    uint32_t bytesRead = 0;
    OsFileRead(StreamHandle(file), buffer, count, &bytesRead);
    return bytesRead;
}

uint32_t WriteBytes(const void* buffer, uint32_t count, File* file)
{
    uint32_t bytesWritten = 0;
    OsFileWrite(StreamHandle(file), buffer, count, &bytesWritten);
    return bytesWritten;
}

// itemSize x itemCount, or 0 when the product does not fit in 32 bits, so an
// oversized request transfers nothing instead of a wrapped-around amount.
uint32_t ItemBytes(uint32_t itemSize, uint32_t itemCount)
{
    // Multiplied in 64 bits so the overflow can be seen: 65536 items of 65536 bytes make 2^32, one
    // more than fits, and give 0.
    const uint64_t bytes = uint64_t{itemSize} * itemCount;
    return bytes > UINT32_MAX ? 0 : static_cast<uint32_t>(bytes);
}

}  // namespace

File* FileOpenWithMode(const char* path, FileMode mode)
{
    // The length test must precede the copy: 255 characters and the terminator exactly fill
    // localPath.
    if (!mode.valid || TextLength(path) > FILE_PATH_MAX_LENGTH) return nullptr;
    char localPath[FILE_PATH_MAX_LENGTH + 1];
    TextCopy(localPath, path);

    OsFileSetNormalAttributes(localPath);
    // "w" opens for writing and creates or truncates; "a" and "r+" open for writing but need an
    // existing file; "r" only reads.
    const OsFileHandle handle = OsFileOpen(
        localPath, mode.write ? OsFileAccess::Write : OsFileAccess::Read,
        mode.create ? OsFileCreation::CreateAlways : OsFileCreation::OpenExisting);
    if (handle == OS_FILE_INVALID) return nullptr;

    File* file = new (std::nothrow) File{nullptr};
    FileState* state = new (std::nothrow) FileState{handle};
    // One path covers either allocation failing, as deleting null does nothing. The handle has no
    // owner yet, so it is closed here.
    if (file == nullptr || state == nullptr) {
        delete file;
        delete state;
        OsFileClose(handle);
        return nullptr;
    }
    file->state = state;
    // The move to the end happens once, at the open. After a later FileSeek, writes land at the
    // new position.
    if (mode.append) OsFileSeek(handle, 0, FILE_SEEK_END);
    return file;
}

File* FileOpen(const char* path, const char* mode)
{
    return FileOpenWithMode(path, ParseFileMode(mode));
}

File* FileReopen(const char* path, const char* mode, File* file)
{
    // The old stream is gone even when the new open fails, so the caller must drop its pointer
    // whatever comes back.
    FileClose(file);
    return FileOpen(path, mode);
}

int32_t FileClose(File* file)
{
    // The handle and the state are both reached through file, so they go first and file last.
    OsFileClose(StreamHandle(file));
    delete file->state;
    delete file;
    return 0;
}

uint32_t FileSize(File* file)
{
    // A 5 GiB file reports 1 GiB here; FileSize64 gives the whole size.
    return static_cast<uint32_t>(OsFileSize(StreamHandle(file)));
}

uint64_t FileSize64(File* file)
{
    const uint64_t size = OsFileSize(StreamHandle(file));
    return size == OS_FILE_BAD_SIZE ? FILE_SIZE_UNKNOWN : size;
}

int32_t FileSeek(File* file, int32_t offset, int32_t origin)
{
    // The system's result is dropped, so the 0 returned does not confirm the move; FileTell gives
    // the actual position.
    OsFileSeek(StreamHandle(file), offset, origin);
    return 0;
}

int32_t FileTell(File* file)
{
    // Moving by 0 from the current position leaves it in place and yields it.
    return static_cast<int32_t>(OsFileSeek(StreamHandle(file), 0, FILE_SEEK_CUR));
}

int32_t FileRewind(File* file)
{
    return FileSeek(file, 0, FILE_SEEK_SET);
}

int32_t FileGetPos(File* file, int32_t* position)
{
    TOVI_ASSERT(position != nullptr);
    *position = FileTell(file);
    return 0;
}

int32_t FileSetPos(File* file, const int32_t* position)
{
    TOVI_ASSERT(position != nullptr);
    return FileSeek(file, *position, FILE_SEEK_SET);
}

int32_t FileAtEnd(File* file)
{
    const int32_t position = FileTell(file);
    // The end is found by moving there, so a stream that was elsewhere must be put back; one
    // already at the end needs no second move.
    const int32_t end = static_cast<int32_t>(OsFileSeek(StreamHandle(file), 0, FILE_SEEK_END));
    if (position == end) return 1;
    FileSetPos(file, &position);
    return 0;
}

int32_t FileFlush(File* file)
{
    OsFileFlush(StreamHandle(file));
    return 0;
}

uint32_t FileRead(void* buffer, uint32_t count, File* file)
{
    return ReadBytes(buffer, count, file);
}

uint32_t FileReadItems(void* buffer, uint32_t itemSize, uint32_t itemCount, File* file)
{
    return ReadBytes(buffer, ItemBytes(itemSize, itemCount), file);
}

uint32_t FileWrite(const void* buffer, uint32_t count, File* file)
{
    return WriteBytes(buffer, count, file);
}

uint32_t FileWriteItems(const void* buffer, uint32_t itemSize, uint32_t itemCount, File* file)
{
    return WriteBytes(buffer, ItemBytes(itemSize, itemCount), file);
}

char FileGetChar(File* file)
{
    char character = 0;
    // A stored 0xFF byte gives the same result as a failed read; FileRead's count tells them
    // apart.
    return ReadBytes(&character, 1, file) == 1 ? character : static_cast<char>(0xFF);
}

int32_t FilePutChar(char character, File* file)
{
    uint32_t bytesWritten = 0;
    return OsFileWrite(StreamHandle(file), &character, 1, &bytesWritten) ? 1 : 0;
}

char* FileReadBlock(char* buffer, uint32_t count, File* file)
{
    // The count read is dropped; a caller that must know how much of buffer was filled needs
    // FileRead.
    ReadBytes(buffer, count, file);
    return buffer;
}

int32_t FilePutString(const char* text, File* file)
{
    uint32_t bytesWritten = 0;
    const auto length = static_cast<uint32_t>(TextLength(text));
    return OsFileWrite(StreamHandle(file), text, length, &bytesWritten) ? 1 : 0;
}

int32_t FileRemove(const char* path)
{
    return OsFileRemove(path) ? 0 : -1;
}

int32_t FileRename(const char* oldPath, const char* newPath)
{
    return OsFileRename(oldPath, newPath) ? 0 : -1;
}
