// File search and paths.
#include "engine/runtime/file_search.h"

#include "engine/platform/os_directory.h"
#include "engine/runtime/memory.h"
#include "engine/runtime/text.h"

namespace {

using SearchPath = char[FILE_SEARCH_PATH_CAPACITY];

// The current directory is read into a buffer of this size.
constexpr uint32_t CURRENT_DIRECTORY_CAPACITY = 256;

// directory + "\" + name into path; false when that does not fit.
bool JoinPath(const char* directory, const char* name, SearchPath& path)
{
    const size_t directoryLength = TextLength(directory);
    const size_t nameLength = TextLength(name);
    if (directoryLength + 1 + nameLength >= FILE_SEARCH_PATH_CAPACITY) return false;
    MemCopy(path, directory, directoryLength);
    path[directoryLength] = '\\';
    MemCopy(path + directoryLength + 1, name, nameLength + 1);
    return true;
}

bool IsDotEntry(const char* name)
{
    return TextCompare(name, ".") == 0 || TextCompare(name, "..") == 0;
}

bool SearchTree(const char* directory, const char* name, SearchPath& found)
{
    OsDirectory* listing = OsDirectoryOpen(directory);
    if (listing == nullptr) return false;
    bool hit = false;
    OsDirectoryEntry entry;
    while (!hit && OsDirectoryNext(listing, &entry)) {
        SearchPath path;
        if (!JoinPath(directory, entry.name, path)) continue;
        if (entry.isDirectory) {
            // A link to a directory is never entered: it may lead back up the
            // tree and the search would not end.
            if (!entry.isLink && !IsDotEntry(entry.name)) hit = SearchTree(path, name, found);
        } else if (CompareTextMb(entry.name, name) == 0) {
            MemCopy(found, path, sizeof path);
            hit = true;
        }
    }
    OsDirectoryClose(listing);
    return hit;
}

}  // namespace

char* DirectoryOf(char* output, const char* path)
{
    const char* lastBackslash = TextFindLastChar(path, '\\');
    const size_t length =
        lastBackslash == nullptr || lastBackslash == path ? 0 : lastBackslash - path + 1;
    MemMove(output, path, length);
    output[length] = 0;
    return output;
}

bool FindFileInTree(const char* directory, const char* name, char* output)
{
    if (directory == nullptr || name == nullptr || output == nullptr) return false;
    // Built apart from output, which may hold the name (FindFileFromCurrentDir).
    SearchPath found;
    if (!SearchTree(directory, name, found)) return false;
    MemCopy(output, found, TextLength(found) + 1);
    return true;
}

char* FindFileFromCurrentDir(char* name)
{
    char directory[CURRENT_DIRECTORY_CAPACITY];
    if (OsCurrentDirectory(directory, sizeof directory)) FindFileInTree(directory, name, name);
    return name;
}
