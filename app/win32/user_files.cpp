// The files the shell writes in the user's name, and the lines it says, on
// Windows. drelk.exe is a windowed program: it has standard output and error
// only when whoever started it passed them on (a pipe, a file, some shells).
// Otherwise its lines go to the console it was started from, if any; and what
// it says before its window opens (usage, version, a bad argument) shows in a
// message box when there is no console either, as a player who started it from
// a shortcut expects. Lines said while the game runs never open a box: a box
// would stop the game.
#include "app/user_files.h"
#include "app/win32/win32_text.h"

#include "engine/platform/win32/windows_api.h"

#include <shlobj.h>

#include <algorithm>

namespace {

// Made only while the recording is written, never over a file that is there:
// it may be the player's.
std::string TemporaryPath(const std::string& path)
{
    return path + ".tmp";
}

HANDLE CreateForWriting(const std::string& path, DWORD creation)
{
    return CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes all bytes and closes the file; false when any part failed.
bool WriteAndClose(HANDLE file, std::string_view bytes)
{
    bool written = true;
    while (!bytes.empty() && written) {
        DWORD count = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        written = WriteFile(file, bytes.data(), chunk, &count, nullptr) && count > 0;
        bytes.remove_prefix(count);
    }
    const DWORD writeError = written ? 0 : GetLastError();
    written = CloseHandle(file) && written;
    if (writeError != 0) {
        SetLastError(writeError);
    }
    return written;
}

bool IsHandle(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Writes text to the standard handle, or to the console of the program that
// started this one; false when there is neither.
bool WriteToConsole(std::string_view text, DWORD standardHandle)
{
    HANDLE handle = GetStdHandle(standardHandle);
    if (!IsHandle(handle) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (IsHandle(handle)) {
            SetStdHandle(STD_OUTPUT_HANDLE, handle);
            SetStdHandle(STD_ERROR_HANDLE, handle);
        }
    }
    if (!IsHandle(handle)) {
        return false;
    }
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = Wide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

NewFileResult WriteNewFile(const std::string& path, std::string_view bytes, std::string& error)
{
    HANDLE file = CreateForWriting(path, CREATE_NEW);
    if (!IsHandle(file)) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) {
            return NewFileResult::Exists;
        }
        error = Reason(path);
        return NewFileResult::Failed;
    }
    if (!WriteAndClose(file, bytes)) {
        error = Reason(path);
        DeleteFileW(Wide(path).c_str());
        return NewFileResult::Failed;
    }
    return NewFileResult::Written;
}

bool SaveAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    const std::string temporary = TemporaryPath(path);
    HANDLE file = CreateForWriting(temporary, CREATE_NEW);
    if (!IsHandle(file)) {
        error = Reason(GetLastError() == ERROR_FILE_EXISTS ? temporary : path);
        return false;
    }
    if (!WriteAndClose(file, bytes)) {
        error = Reason(temporary);
        DeleteFileW(Wide(temporary).c_str());
        return false;
    }
    if (!MoveFileExW(Wide(temporary).c_str(), Wide(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = Reason(path);
        DeleteFileW(Wide(temporary).c_str());
        return false;
    }
    return true;
}

bool CanSaveAtomically(const std::string& path, std::string& error)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = path + ": is a folder";
        return false;
    }
    const std::string temporary = TemporaryPath(path);
    HANDLE file = CreateForWriting(temporary, CREATE_NEW);
    if (!IsHandle(file)) {
        error = Reason(GetLastError() == ERROR_FILE_EXISTS ? temporary : path);
        return false;
    }
    CloseHandle(file);
    DeleteFileW(Wide(temporary).c_str());
    return true;
}

std::string PicturesFolder()
{
    for (const KNOWNFOLDERID& id : {FOLDERID_Pictures, FOLDERID_Profile}) {
        wchar_t* folder = nullptr;
        std::string found;
        if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &folder))) {
            found = Utf8(folder);
        }
        CoTaskMemFree(folder);
        if (!found.empty()) {
            return found;
        }
    }
    return ".";
}

std::string PathInFolder(const std::string& folder, const std::string& name)
{
    return folder.ends_with('\\') || folder.ends_with('/') ? folder + name : folder + "\\" + name;
}

void SayLine(std::string_view line)
{
    WriteToConsole(std::string(line) + "\n", STD_ERROR_HANDLE);
}

void SayBeforeStart(std::string_view text, bool error)
{
    if (WriteToConsole(text, error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
        return;
    }
    MessageBoxW(nullptr, Wide(text).c_str(), L"drelk", MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}
