// The files of the player's store (the hall of fame and the player's name):
// where they live and how they are read and written. One definition per
// platform (app/sdl, app/win32); paths are UTF-8 on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/user_files.h"

// The store: $XDG_DATA_HOME/drelk on Linux ($HOME/.local/share/drelk when
// that is not an absolute path), the roaming application-data folder's drelk
// on Windows. It may not exist yet.
std::string StoreFolder();

// Makes folder and every missing folder above it. On failure error says why.
bool MakeFolders(const std::string& folder, std::string& error);

// A file of a folder as read.
struct StoreFile {
    std::string name;
    std::string bytes;
};

// The regular files in folder whose names end with suffix and hold at most
// maxBytes bytes, read whole; a file that cannot be read is left out, and a
// folder that cannot be read has none.
std::vector<StoreFile> ReadStoreFiles(const std::string& folder, std::string_view suffix, size_t maxBytes);

// Reads path whole when it is a regular file of at most maxBytes bytes.
bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& bytes);

// Writes the bytes under a temporary name of this process beside path,
// flushes them to the disk, then gives them path's name unless a file of that
// name is there (Exists). Path is never half written, and never replaced.
NewFileResult WriteNewFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// A number no other running program has: the process id.
uint32_t ProcessNumber();

// The name the player logs in with, "" when there is none.
std::string AccountName();
