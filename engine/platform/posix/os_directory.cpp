// Directory services on Linux: readdir order is the order the system lists.
#include "engine/platform/os_directory.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/posix/os_path.h"

struct OsDirectory {
    DIR* stream;
};

namespace {

// Fills the entry's kind; the entry type from readdir saves a stat where the
// file system gives one.
void ClassifyEntry(int directoryFd, const dirent* found, OsDirectoryEntry* entry)
{
    struct stat info;
    unsigned char type = found->d_type;
    if (type == DT_UNKNOWN && fstatat(directoryFd, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
        type = S_ISLNK(info.st_mode) ? DT_LNK : S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
    entry->isLink = type == DT_LNK;
    entry->isDirectory = type == DT_DIR ||
                         (type == DT_LNK && fstatat(directoryFd, found->d_name, &info, 0) == 0 &&
                          S_ISDIR(info.st_mode));
}

}  // namespace

OsDirectory* OsDirectoryOpen(const char* path)
{
    SystemPath systemPath;
    if (!ToSystemPath(path, systemPath)) return nullptr;
    DIR* stream = opendir(systemPath);
    if (stream == nullptr) return nullptr;
    OsDirectory* directory = new (std::nothrow) OsDirectory{stream};
    if (directory == nullptr) closedir(stream);
    return directory;
}

bool OsDirectoryNext(OsDirectory* directory, OsDirectoryEntry* entry)
{
    while (const dirent* found = readdir(directory->stream)) {
        // A name with a backslash cannot be reached through an engine path.
        if (std::strchr(found->d_name, '\\') != nullptr) continue;
        std::strcpy(entry->name, found->d_name);  // at most 255 characters
        ClassifyEntry(dirfd(directory->stream), found, entry);
        return true;
    }
    return false;
}

void OsDirectoryClose(OsDirectory* directory)
{
    closedir(directory->stream);
    delete directory;
}

bool OsCurrentDirectory(char* buffer, uint32_t capacity)
{
    char systemPath[4096];
    if (getcwd(systemPath, sizeof systemPath) == nullptr || std::strlen(systemPath) >= capacity)
        return false;
    for (uint32_t i = 0;; ++i) {
        buffer[i] = systemPath[i] == '/' ? '\\' : systemPath[i];
        if (systemPath[i] == 0) return true;
    }
}
