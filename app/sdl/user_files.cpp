// The files the shell writes in the user's name, on POSIX systems.
#include "app/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/xdg_pictures.h"

namespace {

// Writes all bytes to an open descriptor and closes it; false when any part
// failed. With durable, the bytes reach the disk before the close.
bool WriteAndClose(int descriptor, std::string_view bytes, bool durable)
{
    bool written = true;
    while (!bytes.empty() && written) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        written = count > 0;
        if (written) {
            bytes.remove_prefix(static_cast<size_t>(count));
        }
    }
    if (written && durable) {
        written = fsync(descriptor) == 0;
    }
    const int writeError = written ? 0 : errno;
    written = close(descriptor) == 0 && written;
    if (writeError != 0) {
        errno = writeError;
    }
    return written;
}

std::string Reason(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

// Made only while the recording is written, never over a file that is there:
// it may be the player's.
std::string TemporaryPath(const std::string& path)
{
    return path + ".tmp";
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file of another user in a sticky folder (such as /tmp) that is not ours
// either: we may create files beside it but never rename one over it.
bool IsProtectedFromUs(const std::string& path)
{
    struct stat file {};
    struct stat folder {};
    if (lstat(path.c_str(), &file) != 0 || stat(FolderOf(path).c_str(), &folder) != 0) {
        return false;
    }
    const uid_t us = geteuid();
    return (folder.st_mode & S_ISVTX) != 0 && us != 0 && file.st_uid != us && folder.st_uid != us;
}

// Makes the rename durable: the folder's new entry reaches the disk. Nothing
// is lost when it cannot (the data is there already), so it is not checked.
void SyncFolderOf(const std::string& path)
{
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && home[0] ? home : ".";
}

}  // namespace

NewFileResult WriteNewFile(const std::string& path, std::string_view bytes, std::string& error)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST) {
            return NewFileResult::Exists;
        }
        error = Reason(path);
        return NewFileResult::Failed;
    }
    if (!WriteAndClose(descriptor, bytes, false)) {
        error = Reason(path);
        unlink(path.c_str());
        return NewFileResult::Failed;
    }
    return NewFileResult::Written;
}

bool SaveAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    const std::string temporary = TemporaryPath(path);
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = Reason(errno == EEXIST ? temporary : path);
        return false;
    }
    if (!WriteAndClose(descriptor, bytes, true)) {
        error = Reason(temporary);
        unlink(temporary.c_str());
        return false;
    }
    // The whole run is on disk under the temporary name: from here on it stays
    // there unless the rename takes it.
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason(path) + "; the run is kept in " + temporary;
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool CanSaveAtomically(const std::string& path, std::string& error)
{
    if (IsFolder(path)) {
        errno = EISDIR;
        error = Reason(path);
        return false;
    }
    if (IsProtectedFromUs(path)) {
        errno = EPERM;
        error = Reason(path);
        return false;
    }
    const std::string temporary = TemporaryPath(path);
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = Reason(errno == EEXIST ? temporary : path);
        return false;
    }
    close(descriptor);
    unlink(temporary.c_str());
    return true;
}

std::string PicturesFolder()
{
    const std::string home = HomeFolder();
    std::ifstream file(UserDirsPath(std::getenv("XDG_CONFIG_HOME"), home));
    std::stringstream text;
    text << file.rdbuf();
    const std::string pictures = PicturesFolderFromUserDirs(text.str(), home);
    // A configured folder that is gone is not made again behind the user's back.
    return IsFolder(pictures) ? pictures : home;
}

std::string PathInFolder(const std::string& folder, const std::string& name)
{
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

void SayLine(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SayResult(std::string_view line)
{
    std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stdout);
}

bool SayBeforeStart(std::string_view text, bool error)
{
    std::FILE* stream = error ? stderr : stdout;
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && std::ferror(stream) == 0 && written;
}
