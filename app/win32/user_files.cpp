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

// Writes all bytes and closes the file; false when any part failed. With
// durable, the bytes reach the disk before the close.
bool WriteAndClose(HANDLE file, std::string_view bytes, bool durable)
{
    bool written = true;
    while (!bytes.empty() && written) {
        DWORD count = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        written = WriteFile(file, bytes.data(), chunk, &count, nullptr) && count > 0;
        bytes.remove_prefix(count);
    }
    if (written && durable) {
        written = FlushFileBuffers(file);
    }
    const DWORD writeError = written ? 0 : GetLastError();
    written = CloseHandle(file) && written;
    if (writeError != 0) {
        SetLastError(writeError);
    }
    return written;
}

// Moves the file over to, waiting a little for a target that another program
// (a virus scanner, an indexer, an editor) holds open for a moment.
bool MoveOver(const std::string& from, const std::string& to)
{
    constexpr int ATTEMPTS = 40;
    constexpr DWORD PAUSE_MS = 50;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD code = GetLastError();
        if (attempt == ATTEMPTS || (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED)) {
            return false;
        }
        Sleep(PAUSE_MS);
    }
}

bool IsHandle(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

enum class ConsoleWrite {
    Written,
    Failed,     // there is an output, and the text did not arrive
    NoConsole,  // neither a standard handle nor a console to write to
};

// Writes text to the standard handle, or to the console of the program that
// started this one.
ConsoleWrite WriteToConsole(std::string_view text, DWORD standardHandle)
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
        return ConsoleWrite::NoConsole;
    }
    DWORD mode = 0;
    bool written = false;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = Wide(text);
        DWORD count = 0;
        written = WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &count, nullptr) &&
                  count == wide.size();
    } else {
        DWORD count = 0;
        written = WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &count, nullptr) &&
                  count == text.size();
    }
    return written ? ConsoleWrite::Written : ConsoleWrite::Failed;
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
    if (!WriteAndClose(file, bytes, false)) {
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
    if (!WriteAndClose(file, bytes, true)) {
        error = Reason(temporary);
        DeleteFileW(Wide(temporary).c_str());
        return false;
    }
    // The whole run is on disk under the temporary name: from here on it stays
    // there unless the move takes it.
    if (!MoveOver(temporary, path)) {
        error = Reason(path) + "; the run is kept in " + temporary;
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
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error = path + ": is read-only";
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

void SayResult(std::string_view line)
{
    WriteToConsole(std::string(line) + "\n", STD_OUTPUT_HANDLE);
}

bool SayBeforeStart(std::string_view text, bool error)
{
    switch (WriteToConsole(text, error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
    case ConsoleWrite::Written:
        return true;
    case ConsoleWrite::Failed:
        return false;
    case ConsoleWrite::NoConsole:
        break;
    }
    return MessageBoxW(nullptr, Wide(text).c_str(), L"drelk", MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION)) != 0;
}
