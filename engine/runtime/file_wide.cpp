// The wide twins of the file streams: 16-bit paths, mode texts and characters.
#include "engine/runtime/file.h"

#include "engine/runtime/file_mode.h"
#include "engine/runtime/memory.h"
#include "engine/runtime/text.h"

namespace {

// The narrow form of a wide path as a heap copy for MemFree, or null when the
// path has no narrow form that converts back to it exactly: a character cut off
// or replaced in the conversion would name another file.
char* NarrowPathCopy(const char16_t* path)
{
    char* narrow = static_cast<char*>(MemAlloc(2 * TextLengthWide(path) + 1));
    if (narrow == nullptr) return nullptr;
    WideToNarrow(narrow, path);
    auto* back = static_cast<char16_t*>(MemAlloc((TextLength(narrow) + 1) * sizeof(char16_t)));
    const bool exact = back != nullptr && TextCompareWide(NarrowToWide(back, narrow), path) == 0;
    MemFree(back);
    if (exact) return narrow;
    MemFree(narrow);
    return nullptr;
}

}  // namespace

File* FileOpenWide(const char16_t* path, const char16_t* mode)
{
    const FileMode parsed = ParseFileMode(mode);
    if (!parsed.valid) return nullptr;
    char* narrowPath = NarrowPathCopy(path);
    if (narrowPath == nullptr) return nullptr;
    File* file = FileOpenWithMode(narrowPath, parsed);
    MemFree(narrowPath);
    return file;
}

File* FileReopenWide(const char16_t* path, const char16_t* mode, File* file)
{
    FileClose(file);
    return FileOpenWide(path, mode);
}

char16_t FileGetCharWide(File* file)
{
    uint8_t bytes[2];
    if (FileRead(bytes, 2, file) != 2) return FILE_NO_CHAR_WIDE;
    return static_cast<char16_t>(bytes[0] | bytes[1] << 8);
}

char16_t FilePutCharWide(char16_t unit, File* file)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)};
    FileWrite(bytes, 2, file);
    return unit;
}

char16_t* FileReadBlockWide(char16_t* buffer, uint32_t byteCount, File* file)
{
    FileRead(buffer, byteCount, file);
    return buffer;
}

uint32_t FilePutStringWide(const char16_t* text, File* file)
{
    // Units go out in memory order, little-endian on every target.
    return FileWrite(text, static_cast<uint32_t>(TextLengthWide(text) * sizeof(char16_t)), file);
}

int32_t FileRemoveWide(const char16_t* path)
{
    char* narrowPath = NarrowPathCopy(path);
    if (narrowPath == nullptr) return -1;
    const int32_t result = FileRemove(narrowPath);
    MemFree(narrowPath);
    return result;
}

int32_t FileRenameWide(const char16_t* oldPath, const char16_t* newPath)
{
    char* narrowOld = NarrowPathCopy(oldPath);
    char* narrowNew = NarrowPathCopy(newPath);
    const int32_t result =
        narrowOld != nullptr && narrowNew != nullptr ? FileRename(narrowOld, narrowNew) : -1;
    MemFree(narrowOld);
    MemFree(narrowNew);
    return result;
}
