// File streams: the engine's unbuffered File handle with its narrow and wide
// calls, and the data-file calls of the texture and sound loaders.
#pragma once

#include <cstdint>

// The stream's operating-system side; defined by the stream code.
struct FileState;

// A stream from a successful open until FileClose. Unbuffered: every read or
// write goes straight to the system; the position and the end test are asked of
// the system each time. Positions and sizes are 32-bit (FileSize64 excepted).
struct File {
    FileState* state;
};

// Seek origins.
inline constexpr int32_t FILE_SEEK_SET = 0;
inline constexpr int32_t FILE_SEEK_CUR = 1;
inline constexpr int32_t FILE_SEEK_END = 2;

// The longest path an open accepts; a longer one fails with a null File.
inline constexpr uint32_t FILE_PATH_MAX_LENGTH = 255;

// Opens with a mode of the characters r t b w a + ("w" creates or truncates, "a"
// opens an existing file at its end, "+" writes; a writing stream never reads).
// Null on another mode character, a path over 255 characters, or when the system
// cannot open the file (missing, or already open in a stream). Clears the file's
// read-only mark first.
File* FileOpen(const char* path, const char* mode);
// Closes the stream, then opens path with mode.
File* FileReopen(const char* path, const char* mode, File* file);
// Closes the stream and frees it; returns 0.
int32_t FileClose(File* file);
// The file's size in bytes, low 32 bits; the position is unchanged.
uint32_t FileSize(File* file);
// The file's whole size in bytes; FILE_SIZE_UNKNOWN when it cannot be
// determined. The position is unchanged.
inline constexpr uint64_t FILE_SIZE_UNKNOWN = UINT64_MAX;
uint64_t FileSize64(File* file);
// Moves the position by offset from origin; returns 0.
int32_t FileSeek(File* file, int32_t offset, int32_t origin);
// The position; -1 when it cannot be determined.
int32_t FileTell(File* file);
// Moves to position 0; returns 0.
int32_t FileRewind(File* file);
// Stores the position in *position; returns 0.
int32_t FileGetPos(File* file, int32_t* position);
// Moves to *position from the start; returns 0.
int32_t FileSetPos(File* file, const int32_t* position);
// 1 when the position is the end of the file, else 0; the position stays.
int32_t FileAtEnd(File* file);
// Writes the file's data through to storage; returns 0.
int32_t FileFlush(File* file);
// Reads up to count bytes; returns the bytes read.
uint32_t FileRead(void* buffer, uint32_t count, File* file);
// Reads up to itemSize x itemCount bytes; returns the bytes read (not items).
uint32_t FileReadItems(void* buffer, uint32_t itemSize, uint32_t itemCount, File* file);
// Writes count bytes; returns the bytes written.
uint32_t FileWrite(const void* buffer, uint32_t count, File* file);
// Writes itemSize x itemCount bytes; returns the bytes written (not items).
uint32_t FileWriteItems(const void* buffer, uint32_t itemSize, uint32_t itemCount, File* file);
// Reads one byte; 0xFF when none could be read (end of file or error).
char FileGetChar(File* file);
// Writes one byte; nonzero on success, 0 on failure.
int32_t FilePutChar(char character, File* file);
// Reads up to count bytes into buffer, no stop at line ends, no terminator added;
// returns buffer.
char* FileReadBlock(char* buffer, uint32_t count, File* file);
// Writes the text without its terminator; nonzero on success, 0 on failure.
int32_t FilePutString(const char* text, File* file);
// Deletes the file; 0 on success, -1 on failure (missing, or open in a stream).
int32_t FileRemove(const char* path);
// Renames the file; 0 on success, -1 on failure (missing, new name taken, or
// open in a stream).
int32_t FileRename(const char* oldPath, const char* newPath);

// The wide twins: 16-bit paths, mode texts and characters. A path converts to
// the narrow code page with WideToNarrow; one without an exact narrow form fails
// like a missing file.
// FileOpen with a wide path and mode.
File* FileOpenWide(const char16_t* path, const char16_t* mode);
// Closes the stream, then FileOpenWide.
File* FileReopenWide(const char16_t* path, const char16_t* mode, File* file);
// The result of FileGetCharWide when two bytes could not be read.
inline constexpr char16_t FILE_NO_CHAR_WIDE = 0xFFFF;
// Reads two bytes as one little-endian unit; FILE_NO_CHAR_WIDE when fewer than
// two could be read (end of file or error).
char16_t FileGetCharWide(File* file);
// Writes the unit as two little-endian bytes; returns the unit.
char16_t FilePutCharWide(char16_t unit, File* file);
// Reads up to byteCount bytes into buffer; returns buffer.
char16_t* FileReadBlockWide(char16_t* buffer, uint32_t byteCount, File* file);
// Writes the text's units without the terminator; returns the bytes written.
uint32_t FilePutStringWide(const char16_t* text, File* file);
// FileRemove with a wide path: 0 on success, -1 on failure.
int32_t FileRemoveWide(const char16_t* path);
// FileRename with wide paths: 0 on success, -1 on failure.
int32_t FileRenameWide(const char16_t* oldPath, const char16_t* newPath);

// Data-file calls of the loaders.
// FileOpen(path, "rb"); null when the file cannot be opened.
File* DataFileOpen(const char* path);
// The file's size; -1 when it cannot be determined, DATA_FILE_TOO_LARGE when it
// is 2 GiB or more (a 32-bit count cannot hold it, and a loader must not take a
// wrapped size for the file's). The position is at the start afterwards,
// whatever it was before.
inline constexpr int32_t DATA_FILE_TOO_LARGE = -2;
int32_t DataFileSize(File* file);
// Reads itemSize x itemCount bytes into buffer; 0 when every one of them was
// read, -1 on a short read (the end of the file came first, or a read error).
int32_t DataFileRead(File* file, void* buffer, uint32_t itemSize, uint32_t itemCount);
// FileClose.
void DataFileClose(File* file);
