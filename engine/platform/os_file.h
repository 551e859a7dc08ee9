// The operating system's file services behind the engine's file streams: one
// definition per OS backend (posix, win32).
#pragma once

#include <cstdint>

// A file opened by OsFileOpen: the system's handle or descriptor held in an
// integer, OS_FILE_INVALID when there is none.
using OsFileHandle = intptr_t;
inline constexpr OsFileHandle OS_FILE_INVALID = -1;

// The failure value of OsFileSeek.
inline constexpr uint32_t OS_FILE_BAD_POSITION = 0xFFFFFFFF;
// The failure value of OsFileSize.
inline constexpr uint64_t OS_FILE_BAD_SIZE = UINT64_MAX;

// Paths handed to these services are engine paths: backslash-separated, at most
// OS_PATH_MAX_LENGTH characters (a longer path fails like a missing file).
inline constexpr uint32_t OS_PATH_MAX_LENGTH = 259;

enum class OsFileAccess { Read, Write };
enum class OsFileCreation {
    OpenExisting,  // a missing file fails
    CreateAlways,  // created, or an existing file truncated to 0 bytes
};

// Clears the read-only mark (and any other special mark) of an existing file;
// a missing file is no error. Called by FileOpen before every open.
void OsFileSetNormalAttributes(const char* path);

// Opens a regular file with no sharing: while the handle is open, every further
// open of the same file fails. Returns OS_FILE_INVALID on failure, with the file
// untouched. Called by FileOpen.
OsFileHandle OsFileOpen(const char* path, OsFileAccess access, OsFileCreation creation);

// Reads count bytes at the position, in as many system reads as it takes (a
// system read may move fewer bytes than asked); stops early only at the end of
// the file or on a failure. Stores the bytes read and returns false on failure.
// Called by the stream reads.
bool OsFileRead(OsFileHandle file, void* buffer, uint32_t count, uint32_t* bytesRead);

// Writes count bytes at the position, in as many system writes as it takes;
// stops early only on a failure. Stores the bytes written and returns false on
// failure. Called by the stream writes.
bool OsFileWrite(OsFileHandle file, const void* buffer, uint32_t count, uint32_t* bytesWritten);

// Test hook: caps every system read and write at bytes (0 lifts the cap), so
// that tests can show the loops above finishing a transfer the system cut
// short, as it does past 2 GiB or on a pipe. Called by the file tests only.
void OsFileSetTransferCap(uint32_t bytes);

// Moves the position by offset from origin (0 start, 1 current, 2 end) and
// returns the new position; on failure (a position before the start, or one
// that does not fit in 32 bits) the position stays and the result is
// OS_FILE_BAD_POSITION. Called by FileSeek, FileTell and the positioning calls.
uint32_t OsFileSeek(OsFileHandle file, int32_t offset, int32_t origin);

// The file's whole size in bytes, 64-bit so that no size wraps;
// OS_FILE_BAD_SIZE on failure. The position is unchanged. Called by FileSize
// and DataFileSize.
uint64_t OsFileSize(OsFileHandle file);

// Writes the file's data through to the storage device. Called by FileFlush.
bool OsFileFlush(OsFileHandle file);

// Closes the handle and ends its claim on the file. Called by FileClose.
void OsFileClose(OsFileHandle file);

// Deletes a file; fails while a stream has it open. Called by FileRemove.
bool OsFileRemove(const char* path);

// Renames a file; fails when the new name exists or a stream has the file open.
// Called by FileRename.
bool OsFileRename(const char* oldPath, const char* newPath);
