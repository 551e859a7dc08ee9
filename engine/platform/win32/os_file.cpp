// File services on Windows: the Win32 file functions, with the engine's path
// limit checked before the system sees the path.
#include "engine/platform/os_file.h"

#include <cstring>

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
    const DWORD desiredAccess = access == OsFileAccess::Write ? GENERIC_WRITE : GENERIC_READ;
    const DWORD disposition = creation == OsFileCreation::CreateAlways ? CREATE_ALWAYS : OPEN_EXISTING;
    const HANDLE file = CreateFileA(path, desiredAccess, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    // INVALID_HANDLE_VALUE is the handle -1, which is OS_FILE_INVALID.
    return reinterpret_cast<OsFileHandle>(file);
}

bool OsFileRead(OsFileHandle file, void* buffer, uint32_t count, uint32_t* bytesRead)
{
    DWORD done = 0;
    const BOOL ok = ReadFile(ToHandle(file), buffer, count, &done, nullptr);
    *bytesRead = done;
    return ok != FALSE;
}

bool OsFileWrite(OsFileHandle file, const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    DWORD done = 0;
    const BOOL ok = WriteFile(ToHandle(file), buffer, count, &done, nullptr);
    *bytesWritten = done;
    return ok != FALSE;
}

uint32_t OsFileSeek(OsFileHandle file, int32_t offset, int32_t origin)
{
    static_assert(FILE_BEGIN == 0 && FILE_CURRENT == 1 && FILE_END == 2);
    if (origin < FILE_BEGIN || origin > FILE_END) return OS_FILE_BAD_POSITION;
    // INVALID_SET_FILE_POINTER is OS_FILE_BAD_POSITION, and a refused move
    // leaves the position where it was.
    return SetFilePointer(ToHandle(file), offset, nullptr, static_cast<DWORD>(origin));
}

uint32_t OsFileSize(OsFileHandle file)
{
    return GetFileSize(ToHandle(file), nullptr);  // INVALID_FILE_SIZE on failure
}

bool OsFileFlush(OsFileHandle file)
{
    return FlushFileBuffers(ToHandle(file)) != FALSE;
}

void OsFileClose(OsFileHandle file)
{
    CloseHandle(ToHandle(file));
}

bool OsFileRemove(const char* path)
{
    return FitsEnginePath(path) && DeleteFileA(path) != FALSE;
}

bool OsFileRename(const char* oldPath, const char* newPath)
{
    // MoveFileA never replaces an existing file.
    return FitsEnginePath(oldPath) && FitsEnginePath(newPath) && MoveFileA(oldPath, newPath) != FALSE;
}
