// Directory services on Windows: FindFirstFileA and FindNextFileA, whose order
// is the order the system lists.
#include "engine/platform/os_directory.h"

#include <cstring>
#include <new>

#include "engine/platform/win32/os_path.h"

// A listing in progress. FindFirstFileA opens the search and returns the first entry in one call,
// so that entry waits here until OsDirectoryNext hands it out.
struct OsDirectory {
    HANDLE search;
    WIN32_FIND_DATAA pending;  // the entry FindFirstFileA returned, until it is taken
    bool hasPending;
};

OsDirectory* OsDirectoryOpen(const char* path)
{
    static constexpr char ALL_ENTRIES[] = "\\*.*";
    char pattern[MAX_PATH];
    const size_t length = std::strlen(path);
    // The suffix takes 5 bytes with its terminator, so a path of 255 characters just fills the 260
    // bytes of MAX_PATH. The second copy below also ends the string.
    if (length > OS_PATH_MAX_LENGTH || length + sizeof ALL_ENTRIES > sizeof pattern) return nullptr;
    std::memcpy(pattern, path, length);
    std::memcpy(pattern + length, ALL_ENTRIES, sizeof ALL_ENTRIES);

    OsDirectory* directory = new (std::nothrow) OsDirectory{};
    if (directory == nullptr) return nullptr;
    directory->search = FindFirstFileA(pattern, &directory->pending);
    if (directory->search == INVALID_HANDLE_VALUE) {
        delete directory;
        return nullptr;
    }
    directory->hasPending = true;
    return directory;
}

bool OsDirectoryNext(OsDirectory* directory, OsDirectoryEntry* entry)
{
    // While the first entry is pending, the search is not advanced, or that entry would be
    // skipped. The end of the listing and a failed search both give false.
    if (!directory->hasPending && FindNextFileA(directory->search, &directory->pending) == FALSE)
        return false;
    directory->hasPending = false;
    const WIN32_FIND_DATAA& found = directory->pending;
    static_assert(sizeof found.cFileName <= sizeof entry->name);
    std::memcpy(entry->name, found.cFileName, sizeof found.cFileName);
    entry->isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry->isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    return true;
}

void OsDirectoryClose(OsDirectory* directory)
{
    FindClose(directory->search);
    delete directory;
}

bool OsCurrentDirectory(char* buffer, uint32_t capacity)
{
    char current[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    // On success the length excludes the terminator, so 10 characters need a capacity of 11; when
    // current is too small, it is the size required instead.
    if (length == 0 || length >= sizeof current || length >= capacity) return false;
    std::memcpy(buffer, current, length + 1);
    return true;
}
