// The proof of a kept run by the replay tool, on Windows.
#include "app/keep/run_verifier.h"
#include "app/win32/win32_text.h"

#include "engine/platform/win32/windows_api.h"

namespace {

// The replay tool beside the game, where both are unpacked; in the build
// tree, where the build put it.
std::wstring ReplayToolPath()
{
    wchar_t self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        std::wstring beside(self, length);
        beside = beside.substr(0, beside.find_last_of(L"\\/") + 1) + L"drelk-replay.exe";
        if (GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES) {
            return beside;
        }
    }
    return Wide(DRELK_REPLAY_BUILD_PATH);
}

}  // namespace

bool ReplayProvesEntry(const std::string& path)
{
    static const std::wstring tool = ReplayToolPath();
    std::wstring commandLine = L"\"" + tool + L"\" --verify --input \"" + Wide(path) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No window and no console: the verdict is the exit status.
    if (!CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    const bool ended = GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended && exitCode == 0;
}
