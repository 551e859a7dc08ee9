// The operating system's directory services behind the engine's file search: one
// definition per OS backend (posix, win32).
#pragma once

#include <cstdint>

// Capacity of an entry name, terminator included.
inline constexpr uint32_t OS_NAME_CAPACITY = 260;

// One entry of a directory listing.
struct OsDirectoryEntry {
    char name[OS_NAME_CAPACITY];
    bool isDirectory;  // a directory, or a link whose target is one
    bool isLink;       // a symbolic link (or other redirection) itself
};

// An enumeration in progress.
struct OsDirectory;

// Starts listing the directory at an engine path (backslash-separated, at most
// 259 characters); null when it cannot be listed. Called by FindFileInTree.
OsDirectory* OsDirectoryOpen(const char* path);

// Stores the next entry in the order the system lists them ("." and ".."
// included where the system lists them); false when none is left. Called by
// FindFileInTree.
bool OsDirectoryNext(OsDirectory* directory, OsDirectoryEntry* entry);

// Ends the listing and frees it. Called by FindFileInTree.
void OsDirectoryClose(OsDirectory* directory);

// Writes the current directory as an engine path (backslash-separated) with its
// terminator; false, with the buffer untouched, when it does not fit in
// capacity bytes or cannot be read. Called by FindFileFromCurrentDir.
bool OsCurrentDirectory(char* buffer, uint32_t capacity);
