// tovi-play's input files: loading, and the reasons a file cannot be played.
#include "tools/tovi-play/play_file.h"

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "engine/runtime/file.h"

namespace {

// Why the data-file layer could not open path: it opens only regular files.
PlayFileProblem OpenProblem(const char* path)
{
    std::error_code error;
    // This overload reports failure through error and the returned type instead of throwing. It
    // follows symbolic links, so a link to a directory counts as a directory.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    switch (status.type()) {
    case std::filesystem::file_type::not_found: return PlayFileProblem::NoSuchFile;
    case std::filesystem::file_type::directory: return PlayFileProblem::IsDirectory;
    // The path is an ordinary file and opening it still failed, so the cause must lie in access to
    // it.
    case std::filesystem::file_type::regular: return PlayFileProblem::CannotOpen;
    case std::filesystem::file_type::none: return PlayFileProblem::CannotOpen;  // status unknown
    default: return PlayFileProblem::NotRegularFile;
    }
}

PlayFileProblem SizeProblem(int32_t size, int32_t largest)
{
    // Tested before the sign, so that the layer's own code for an oversized file is not reported
    // as a read failure should it be negative.
    if (size == DATA_FILE_TOO_LARGE || size > largest) return PlayFileProblem::TooLarge;
    if (size < 0) return PlayFileProblem::CannotRead;
    return size == 0 ? PlayFileProblem::Empty : PlayFileProblem::None;
}

// Once the file is open, a problem is noted rather than returned, so every path reaches
// DataFileClose. The Sound is touched only after the whole stream has been read.
PlayFileProblem LoadAdpcm(const char* path, Sound& sound)
{
    File* file = DataFileOpen(path);
    if (!file) {
        return OpenProblem(path);
    }
    const int32_t size = DataFileSize(file);
    // The limit also keeps the later arithmetic within 32 bits: 536870911 bytes decode to
    // 1073741822 samples, which take 2147483644 bytes, just under INT32_MAX.
    PlayFileProblem problem = SizeProblem(size, PLAY_ADPCM_MAX_BYTES);
    std::unique_ptr<uint8_t[]> codes;
    if (problem == PlayFileProblem::None) {
        // The nothrow form gives null instead of an exception, so a shortage of memory becomes a
        // PlayFileProblem and the file still gets closed. size is above zero here.
        codes.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
        if (!codes) {
            problem = PlayFileProblem::OutOfMemory;
        } else if (DataFileRead(file, codes.get(), 1, static_cast<uint32_t>(size)) != 0) {
            problem = PlayFileProblem::CannotRead;
        }
    }
    DataFileClose(file);
    if (problem != PlayFileProblem::None) {
        return problem;
    }
    // Each byte holds two 4-bit codes and each code becomes one sample, so 100 bytes need room for
    // 200 samples.
    if (sound.AllocateSamples(size * 2) != SOUND_OK) {
        return PlayFileProblem::OutOfMemory;
    }
    Sound::DecodeAdpcm(codes.get(), size, sound.samples);
    return PlayFileProblem::None;
}

PlayFileProblem LoadSamples(const char* path, Sound& sound)
{
    switch (sound.LoadRaw(path)) {
    // A load that succeeds can still leave no sample, and that is reported as Empty rather than
    // played as silence.
    case SOUND_OK: return sound.GetSampleCount() == 0 ? PlayFileProblem::Empty : PlayFileProblem::None;
    // LoadRaw says merely that opening failed; OpenProblem looks at the path again to find the
    // reason.
    case SOUND_CANNOT_OPEN: return OpenProblem(path);
    case SOUND_TOO_LARGE: return PlayFileProblem::TooLarge;
    case SOUND_OUT_OF_MEMORY: return PlayFileProblem::OutOfMemory;
    default: return PlayFileProblem::CannotRead;
    }
}

}  // namespace

PlayFileProblem LoadPlayFile(const char* path, bool adpcm, Sound& sound)
{
    return adpcm ? LoadAdpcm(path, sound) : LoadSamples(path, sound);
}

// adpcm must be the value the file was loaded with, since it chooses the wording for Empty and the
// limit named for TooLarge.
std::string DescribePlayFileProblem(PlayFileProblem problem, const char* path, bool adpcm)
{
    const std::string file = path;
    switch (problem) {
    case PlayFileProblem::None: return file + ": no problem";
    case PlayFileProblem::NoSuchFile: return file + ": no such file";
    case PlayFileProblem::IsDirectory: return file + ": is a directory, not a sound file";
    case PlayFileProblem::NotRegularFile: return file + ": not a regular file (a device, a FIFO or a socket)";
    case PlayFileProblem::CannotOpen: return file + ": cannot be opened (no permission, or in use)";
    case PlayFileProblem::CannotRead: return file + ": cannot be read";
    case PlayFileProblem::Empty:
        return file + (adpcm ? ": empty sound (no ADPCM codes)" : ": empty sound (not one whole 16-bit sample)");
    case PlayFileProblem::TooLarge:
        return adpcm ? file + ": larger than " + std::to_string(PLAY_ADPCM_MAX_BYTES) +
                           " bytes, the most an ADPCM sound can be (it decodes to four times its size)"
                     : file + ": larger than " + std::to_string(PLAY_RAW_MAX_BYTES) +
                           " bytes, the most a sound can be";
    case PlayFileProblem::OutOfMemory: return file + ": not enough memory to hold the sound";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, compilers
    // can warn when a new enumerator has no text.
    return file + ": cannot be played";
}
