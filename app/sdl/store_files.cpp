// The files of the player's store, on POSIX systems.
#include "app/keep/store_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Reads errno, so it has to run before another call can change it; callers that clean up first
// save errno and put it back.
std::string Reason(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

// Reads an open descriptor to its end, at most maxBytes; closes it.
bool ReadAndClose(int descriptor, size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    char buffer[65536];
    bool ok = true;
    while (ok) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        // A signal came before any byte was read; nothing is lost by asking again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // Zero is the end of the file and a success; a negative count is a read error.
            ok = count == 0;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(count));
        // Checked after the append, so a file that grows while it is read still ends the loop. On
        // false, bytes may hold a partial or overlong content.
        ok = bytes.size() <= maxBytes;
    }
    close(descriptor);
    return ok;
}

// One write may take only part of the bytes: of 100 it may accept 60, and the next round offers
// the other 40. Empty input succeeds without a write. The descriptor stays open for the caller to
// sync and close.
bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

}  // namespace

std::string StoreFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts; an unset, empty or relative value falls through to HOME.
    if (dataHome && dataHome[0] == '/') {
        return PathInFolder(dataHome, "drelk");
    }
    const char* home = std::getenv("HOME");
    // Without a usable HOME the store lies under the current folder.
    return std::string(home && home[0] ? home : ".") + "/.local/share/drelk";
}

bool MakeFolders(const std::string& folder, std::string& error)
{
    // The search starts at 1 so that a leading slash does not yield an empty first part.
    // "/home/a/b" makes "/home", "/home/a" and, when no slash is left, the whole path.
    for (size_t end = folder.find('/', 1); ; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        // EEXIST also comes back for a plain file of that name, which is why the finished path is
        // checked once more below.
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            error = Reason(part);
            return false;
        }
        if (end == std::string::npos) {
            break;
        }
    }
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        // When stat succeeds on something that is not a folder, errno says nothing about it, so
        // the reason is set by hand.
        errno = ENOTDIR;
        error = Reason(folder);
        return false;
    }
    return true;
}

bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& bytes)
{
    // Not blocking: a FIFO put in the store must not stop the game.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    // Asks the open descriptor and not the path, so the answer is about the very file that will be
    // read, even if the name is replaced meanwhile.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<uint64_t>(status.st_size) > maxBytes) {
        close(descriptor);
        return false;
    }
    return ReadAndClose(descriptor, maxBytes, bytes);
}

std::vector<StoreFile> ReadStoreFiles(const std::string& folder, std::string_view suffix, size_t maxBytes)
{
    std::vector<StoreFile> files;
    DIR* directory = opendir(folder.c_str());
    // A folder that cannot be opened, such as one not made yet, gives the same empty list as an
    // empty one.
    if (!directory) {
        return files;
    }
    while (const dirent* item = readdir(directory)) {
        StoreFile file{item->d_name, {}};
        // The leading dot rules out "." and "..", and also the temporary files of
        // WriteNewFileAtomically.
        if (file.name.starts_with('.') || !file.name.ends_with(suffix)) {
            continue;
        }
        // A file that is unreadable or too large is left out without a word. The others keep the
        // order of readdir, which is not sorted.
        if (ReadSmallFile(PathInFolder(folder, file.name), maxBytes, file.bytes)) {
            files.push_back(std::move(file));
        }
    }
    closedir(directory);
    return files;
}

NewFileResult WriteNewFileAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    const size_t slash = path.rfind('/');
    // For "/s/a.run" and process 42 the name starts at 3 and the temporary is "/s/.a.run.42.tmp".
    // It lies in the same folder because a hard link cannot cross file systems.
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // Hidden and of this process: never an entry, never another program's.
    const std::string temporary =
        path.substr(0, nameAt) + "." + path.substr(nameAt) + "." + std::to_string(ProcessNumber()) + ".tmp";
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = Reason(temporary);
        return NewFileResult::Failed;
    }
    // The bytes reach the disk before the final name exists, so that name never stands for content
    // still unwritten.
    const bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    const int writeError = errno;
    // close comes first in the condition so that it runs after a failed write too; it may change
    // errno, hence the saved copy.
    if (close(descriptor) != 0 || !written) {
        errno = written ? errno : writeError;
        error = Reason(temporary);
        unlink(temporary.c_str());
        return NewFileResult::Failed;
    }
    // A hard link is made whole or not at all, and never over a file that is
    // there: two programs keeping entries at once cannot take one name.
    const bool linked = link(temporary.c_str(), path.c_str()) == 0;
    const int linkError = errno;
    // After a successful link both names mean the same file, and removing this one leaves the
    // entry whole. It may change errno, so the link's error is saved above.
    unlink(temporary.c_str());
    if (!linked) {
        errno = linkError;
        // A taken name is an answer of its own: error is left as it was, and the caller can tell
        // it from a failure.
        if (errno == EEXIST) {
            return NewFileResult::Exists;
        }
        error = Reason(path);
        return NewFileResult::Failed;
    }
    // The new name lasts once the folder is on the disk too.
    const int folderDescriptor = open(nameAt ? path.substr(0, nameAt).c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The entry is already in place, so a failure to sync the folder does not change the result.
    if (folderDescriptor >= 0) {
        fsync(folderDescriptor);
        close(folderDescriptor);
    }
    return NewFileResult::Written;
}

uint32_t ProcessNumber()
{
    return static_cast<uint32_t>(getpid());
}

std::string AccountName()
{
    const passwd* account = getpwuid(getuid());
    // The user database may have no record for this user id; USER is the next choice, then an
    // empty name.
    if (account && account->pw_name && account->pw_name[0]) {
        return account->pw_name;
    }
    const char* user = std::getenv("USER");
    return user ? user : "";
}
