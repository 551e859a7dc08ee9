// Sound::LoadRaw: a headerless sample file read through the data-file calls.
#include "engine/audio/sound.h"
#include "engine/runtime/file.h"

int Sound::LoadRaw(const char* path)
{
    File* file = DataFileOpen(path);
    if (!file) {
        return SOUND_CANNOT_OPEN;
    }
    const int32_t size = DataFileSize(file);
    if (size < 0) {
        DataFileClose(file);
        return size == DATA_FILE_TOO_LARGE ? SOUND_TOO_LARGE : SOUND_NO_FILE_SIZE;
    }
    if (AllocateSamples(size >> 1) != SOUND_OK) {
        DataFileClose(file);
        return SOUND_OUT_OF_MEMORY;
    }
    byteSize = size;
    if (sampleCount > 0) {
        // The file may come up short (it shrank, or a read failed): what was
        // not read stays silent, as the block is allocated zeroed.
        DataFileRead(file, samples, 1, static_cast<uint32_t>(sampleCount) * 2);
    }
    DataFileClose(file);
    return SOUND_OK;
}
