// File services on Windows: the Win32 file functions, with the engine's path
// limit checked before the system sees the path.
#include "engine/platform/os_file.h"

#include <cstring>

#include "engine/platform/os_file_transfer.h"
#include "engine/platform/win32/os_path.h"

namespace {

HANDLE ToHandle(OsFileHandle file)
{
    return reinterpret_cast<HANDLE>(file);
}

}  // namespace

void OsFileSetNormalAttributes(const char* path)
{
    if (FitsEnginePath(path)) SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
}

OsFileHandle OsFileOpen(const char* path, OsFileAccess access, OsFileCreation creation)
{
    if (!FitsEnginePath(path)) return OS_FILE_INVALID;
    // Write access does not include reading, so a file opened for writing cannot be read through
    // the same handle.
    const DWORD desiredAccess = access == OsFileAccess::Write ? GENERIC_WRITE : GENERIC_READ;
    const DWORD disposition = creation == OsFileCreation::CreateAlways ? CREATE_ALWAYS : OPEN_EXISTING;
    // Share mode 0 makes every further open of the file fail, in this program too, until the
    // handle is closed. CREATE_ALWAYS empties an existing file, while OPEN_EXISTING fails on a
    // missing one.
    const HANDLE file = CreateFileA(path, desiredAccess, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    // INVALID_HANDLE_VALUE is the handle -1, which is OS_FILE_INVALID.
    return reinterpret_cast<OsFileHandle>(file);
}

bool OsFileRead(OsFileHandle file, void* buffer, uint32_t count, uint32_t* bytesRead)
{
    auto* bytes = static_cast<char*>(buffer);
    // The callback returns the bytes moved or -1 for a failed call. ReadFile succeeds with 0 bytes
    // at the end of a file, so the two stay distinct.
    return OsFileTransferAll(count, bytesRead, [&](uint32_t done, uint32_t portion) -> int64_t {
        DWORD moved = 0;
        return ReadFile(ToHandle(file), bytes + done, portion, &moved, nullptr) ? int64_t{moved} : -1;
    });
}

bool OsFileWrite(OsFileHandle file, const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    const auto* bytes = static_cast<const char*>(buffer);
    return OsFileTransferAll(count, bytesWritten, [&](uint32_t done, uint32_t portion) -> int64_t {
        DWORD moved = 0;
        return WriteFile(ToHandle(file), bytes + done, portion, &moved, nullptr) ? int64_t{moved} : -1;
    });
}

uint32_t OsFileSeek(OsFileHandle file, int32_t offset, int32_t origin)
{
    // The origin goes to Win32 unconverted as the move method, so these values must match.
    static_assert(FILE_BEGIN == 0 && FILE_CURRENT == 1 && FILE_END == 2);
    if (origin < FILE_BEGIN || origin > FILE_END) return OS_FILE_BAD_POSITION;
    // SetFilePointer without a high part fails a move past 32 bits; the wide
    // call makes that explicit, and a refused move leaves the position where
    // it was.
    const HANDLE handle = ToHandle(file);
    LARGE_INTEGER before{};
    LARGE_INTEGER distance{};
    LARGE_INTEGER position{};
    distance.QuadPart = offset;
    // A move by zero reads the current position, kept so that it can be restored below. An offset
    // of -10 from the end of a 100-byte file gives 90; a target before the start fails here.
    if (SetFilePointerEx(handle, LARGE_INTEGER{}, &before, FILE_CURRENT) == FALSE ||
        SetFilePointerEx(handle, distance, &position, static_cast<DWORD>(origin)) == FALSE) {
        return OS_FILE_BAD_POSITION;
    }
    // The move has already happened by now. A position at or above the error value could not be
    // told from a failure or would not fit the result, so the old one is put back.
    if (position.QuadPart >= LONGLONG{OS_FILE_BAD_POSITION}) {
        SetFilePointerEx(handle, before, nullptr, FILE_BEGIN);
        return OS_FILE_BAD_POSITION;
    }
    return static_cast<uint32_t>(position.QuadPart);
}

uint64_t OsFileSize(OsFileHandle file)
{
    LARGE_INTEGER size;
    if (GetFileSizeEx(ToHandle(file), &size) == FALSE) return OS_FILE_BAD_SIZE;
    return static_cast<uint64_t>(size.QuadPart);
}

bool OsFileFlush(OsFileHandle file)
{
    // FlushFileBuffers needs a handle with write access, so this gives false for a file opened for
    // reading.
    return FlushFileBuffers(ToHandle(file)) != FALSE;
}

void OsFileClose(OsFileHandle file)
{
    CloseHandle(ToHandle(file));
}

bool OsFileRemove(const char* path)
{
    // DeleteFileA refuses a read-only file; OsFileSetNormalAttributes clears that mark beforehand.
    return FitsEnginePath(path) && DeleteFileA(path) != FALSE;
}

bool OsFileRename(const char* oldPath, const char* newPath)
{
    // MoveFileA never replaces an existing file.
    return FitsEnginePath(oldPath) && FitsEnginePath(newPath) && MoveFileA(oldPath, newPath) != FALSE;
}
