// A scratch directory for tests that touch real files, removed with everything in it.
// Every one is new: two test programs running at once never share one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TempDirectory {
public:
    TempDirectory()
    {
        // create_directory is atomic and false for a folder that exists, so a
        // name another run drew already is drawn again, never shared.
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        do root = base / ("tovi-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(root));
    }
    ~TempDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Root() const { return root; }
    // Names are UTF-8 on every platform, whatever the system's narrow code page.
    std::filesystem::path SystemPath(const std::string& name) const
    {
        return root / std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size());
    }
    // The engine form of the entry's path: backslash-separated.
    std::string Path(const std::string& name) const { return EnginePath(SystemPath(name)); }

    static std::string EnginePath(const std::filesystem::path& path)
    {
        const std::u8string utf8 = path.u8string();
        std::string text(utf8.begin(), utf8.end());
        for (char& c : text) if (c == '/') c = '\\';
        return text;
    }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(SystemPath(name).parent_path());
        std::ofstream(SystemPath(name), std::ios::binary) << bytes;
    }
    // A file of size zero bytes that takes next to no disk space: the write
    // past the end leaves a hole, so even files of several GiB are cheap.
    void WriteHollow(const std::string& name, uint64_t size) const
    {
        std::ofstream file(SystemPath(name), std::ios::binary);
        if (size == 0) return;
        file.seekp(static_cast<std::streamoff>(size - 1));
        file.put('\0');
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(SystemPath(name)); }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(SystemPath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path root;
};
