// Data-file calls: whole-file reads for the texture and sound loaders.
#include "engine/runtime/file.h"

File* DataFileOpen(const char* path)
{
    return FileOpen(path, "rb");
}

int32_t DataFileSize(File* file)
{
    const uint64_t size = FileSize64(file);
    FileSeek(file, 0, FILE_SEEK_SET);
    if (size == FILE_SIZE_UNKNOWN) return -1;
    return size > INT32_MAX ? DATA_FILE_TOO_LARGE : static_cast<int32_t>(size);
}

int32_t DataFileRead(File* file, void* buffer, uint32_t itemSize, uint32_t itemCount)
{
    // A request too large for 32 bits reads nothing (FileReadItems), so it is a
    // short read unless it asked for nothing at all.
    const uint64_t wanted = uint64_t{itemSize} * itemCount;
    return FileReadItems(buffer, itemSize, itemCount, file) == wanted ? 0 : -1;
}

void DataFileClose(File* file)
{
    FileClose(file);
}
