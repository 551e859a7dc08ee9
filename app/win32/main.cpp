// drelk on Windows: the game in a GDI window.
#include "engine/platform/win32/windows_api.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/clipboard.h"
#include "app/program.h"
#include "app/theatre/theatre.h"
#include "capture/run_source.h"
#include "app/win32/win32_shell.h"
#include "game/game_app.h"

namespace {

// The arguments after the program name, as UTF-8, whatever the code page.
std::vector<std::string> Arguments()
{
    std::vector<std::string> args;
    int count = 0;
    // WinMain's own LPSTR has been through the ANSI code page and may have lost characters, so the
    // wide command line is split instead. When that fails, wide is null and the list stays empty.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide && i < count; ++i) {
        // With -1 the length counts the terminator: "abc" gives 4, and pop_back leaves 3 bytes. A
        // failed conversion gives 0; the buffer then still has one byte, so pop_back is valid and
        // the argument is empty.
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<size_t>(length > 0 ? length : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), length, nullptr, nullptr);
        arg.pop_back();  // the terminator
        args.push_back(arg);
    }
    LocalFree(wide);
    return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return RunProgram(Arguments(), [&](RunObserver& observer, const WatchRequest* watch) {
        Theatre theatre(&observer, LoadRunFrom, PutOnClipboard, true);
        if (watch) {
            // No GameApp exists yet, as the shell makes it through the factory below, so the run
            // can only wait here.
            theatre.OpenAtNextPass(watch->run, watch->atFrame);
        }
        return RunWin32Shell(
            instance, showCommand, [](const WindowDesc& desc) -> Engine* { return new GameApp(desc); }, &observer,
            &theatre);
    });
}
