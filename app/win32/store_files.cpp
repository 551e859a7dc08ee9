// The files of the player's store, on Windows.
#include "app/keep/store_files.h"
#include "app/win32/win32_text.h"

#include "engine/platform/win32/windows_api.h"

#include <lmcons.h>
#include <shlobj.h>

#include <algorithm>

namespace {

bool IsHandle(HANDLE handle)
{
    // CreateFileW and FindFirstFileW report failure as INVALID_HANDLE_VALUE, not as null, so a
    // null test alone would take a failure for a handle.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first test a
    // missing path would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string StoreFolder()
{
    wchar_t* folder = nullptr;
    std::string found;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) {
        found = Utf8(folder);
    }
    // The buffer is to be freed whether or not the call succeeded; null is allowed. Without a
    // known folder the store is "drelk" under the current directory.
    CoTaskMemFree(folder);
    return PathInFolder(found.empty() ? "." : found, "drelk");
}

bool MakeFolders(const std::string& folder, std::string& error)
{
    // Each folder on the way down; a failure above the last one (a drive, a
    // share, a folder not ours to list) shows in the last one.
    for (size_t end = folder.find_first_of("\\/", 1); end != std::string::npos;
         end = folder.find_first_of("\\/", end + 1)) {
        // For "C:\a\b" the parts are "C:", which is skipped as a drive, and "C:\a"; the whole path
        // is left to the check after the loop. The search starts at 1 so that a leading slash
        // gives no empty part.
        const std::string part = folder.substr(0, end);
        if (!part.ends_with(':') && !IsFolder(part)) {
            CreateDirectoryW(Wide(part).c_str(), nullptr);
        }
    }
    // A file with the folder's name fails here as well: it is not a folder, and CreateDirectoryW
    // refuses the name.
    if (!IsFolder(folder) && !CreateDirectoryW(Wide(folder).c_str(), nullptr)) {
        error = Reason(folder);
        return false;
    }
    return true;
}

bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& bytes)
{
    // Others may read, rename or delete the file meanwhile, but the open fails while someone has
    // it open for writing.
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!IsHandle(file)) {
        return false;
    }
    LARGE_INTEGER size{};
    // Pipes and devices are refused, as they have no fixed size to check against maxBytes. The
    // sign is tested before the cast, which would turn a negative size into a huge one.
    bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              static_cast<uint64_t>(size.QuadPart) <= maxBytes;
    bytes.assign(ok ? static_cast<size_t>(size.QuadPart) : 0, '\0');
    size_t at = 0;
    while (ok && at < bytes.size()) {
        DWORD count = 0;
        // Reads at most 1 MiB at a time, so 2.5 MiB takes at least three reads. A read of no bytes
        // means the file became shorter; it counts as a failure, or the loop would never end.
        ok = ReadFile(file, bytes.data() + at, static_cast<DWORD>(std::min<size_t>(bytes.size() - at, 1u << 20)),
                      &count, nullptr) &&
             count > 0;
        at += count;
    }
    CloseHandle(file);
    return ok;
}

std::vector<StoreFile> ReadStoreFiles(const std::string& folder, std::string_view suffix, size_t maxBytes)
{
    std::vector<StoreFile> files;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(Wide(PathInFolder(folder, "*")).c_str(), &found);
    // A folder that is missing or cannot be listed gives an empty list, the same as one without
    // matching files.
    if (!IsHandle(search)) {
        return files;
    }
    do {
        StoreFile file{Utf8(found.cFileName), {}};
        // The dot test also leaves out the temporary files of WriteNewFileAtomically. In a
        // do-while loop, continue goes on to FindNextFileW, so the search still advances.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || file.name.starts_with('.') ||
            !file.name.ends_with(suffix)) {
            continue;
        }
        // A file that is too large or cannot be read is left out without an error.
        if (ReadSmallFile(PathInFolder(folder, file.name), maxBytes, file.bytes)) {
            files.push_back(std::move(file));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

NewFileResult WriteNewFileAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    // In process 42, "s\a.run" is first written as "s\.a.run.42.tmp". It lies in the target's own
    // folder, so the final move is a rename and not a copy.
    const size_t slash = path.find_last_of("\\/");
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // Hidden and of this process: never an entry, never another program's.
    const std::string temporary =
        path.substr(0, nameAt) + "." + path.substr(nameAt) + "." + std::to_string(ProcessNumber()) + ".tmp";
    // A file left under this name by an earlier process with the same number is overwritten.
    HANDLE file = CreateFileW(Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!IsHandle(file)) {
        error = Reason(temporary);
        return NewFileResult::Failed;
    }
    bool written = true;
    for (std::string_view rest = bytes; written && !rest.empty();) {
        DWORD count = 0;
        written = WriteFile(file, rest.data(), static_cast<DWORD>(std::min<size_t>(rest.size(), 1u << 20)), &count,
                            nullptr) &&
                  count > 0;
        rest.remove_prefix(count);
    }
    // Flushed before the move, so the final name does not appear ahead of its contents on disk.
    written = written && FlushFileBuffers(file);
    // Kept because CloseHandle may replace the last error; the write's failure is the one to
    // report.
    const DWORD writeError = GetLastError();
    if (!CloseHandle(file) || !written) {
        SetLastError(written ? GetLastError() : writeError);
        error = Reason(temporary);
        DeleteFileW(Wide(temporary).c_str());
        return NewFileResult::Failed;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move never takes a name that is
    // there: two programs keeping entries at once cannot take one name.
    if (!MoveFileExW(Wide(temporary).c_str(), Wide(path).c_str(), MOVEFILE_WRITE_THROUGH)) {
        // Saved before the calls below can change it, as it decides between Exists and Failed. The
        // error text is set in both cases.
        const DWORD code = GetLastError();
        error = Reason(path);
        DeleteFileW(Wide(temporary).c_str());
        return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS ? NewFileResult::Exists
                                                                           : NewFileResult::Failed;
    }
    return NewFileResult::Written;
}

uint32_t ProcessNumber()
{
    return static_cast<uint32_t>(GetCurrentProcessId());
}

std::string AccountName()
{
    // UNLEN leaves out the terminator, hence the extra character. When the name cannot be had, the
    // result is empty.
    wchar_t name[UNLEN + 1] = {};
    DWORD size = UNLEN + 1;
    return GetUserNameW(name, &size) ? Utf8(name) : std::string();
}
