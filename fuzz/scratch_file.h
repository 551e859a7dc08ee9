// A file of the fuzzer's own in the temporary folder, rewritten with each input,
// for the targets that read their input through the file layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
        : path((std::filesystem::temp_directory_path() /
                (name + "_" + std::to_string(std::random_device()())))
                   .string())
    {
    }
    ~ScratchFile() { std::filesystem::remove(path); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's contents with the input; returns its path.
    const char* Write(const uint8_t* data, size_t size) const
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path.c_str();
    }

private:
    const std::string path;
};
