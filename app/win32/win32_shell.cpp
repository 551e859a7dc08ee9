// The program's start and end on Windows: window class, main window, device
// context and font handed to the engine, and the message loop.
#include "app/win32/win32_shell.h"

#include "app/shell.h"
#include <shellapi.h>

#include "app/win32/win32_events.h"
#include "app/win32/win32_window_mode.h"
#include "engine/platform/win32/win32_platform.h"

HWND MainWindow = nullptr;

namespace {

constexpr char WINDOW_CLASS[] = "toviwin";
constexpr int WINDOW_LEFT = 400;
constexpr int WINDOW_TOP = 300;

// Grows the window until its client area is ScreenWidth x ScreenHeight times
// factor, keeping its top-left corner. The rectangles are counted with their
// edges included on both sides, so a client dimension below the target comes
// out exactly at it.
void FitClientArea(int32_t factor)
{
    const LONG targetWidth = ScreenWidth * factor;
    const LONG targetHeight = ScreenHeight * factor;
    RECT client;
    RECT frame;
    GetClientRect(MainWindow, &client);
    GetWindowRect(MainWindow, &frame);
    const LONG clientWidth = client.right - client.left + 1;
    if (clientWidth < targetWidth) frame.right += targetWidth - clientWidth;
    const LONG clientHeight = client.bottom - client.top + 1;
    if (clientHeight < targetHeight) frame.bottom += targetHeight - clientHeight;
    MoveWindow(MainWindow, frame.left, frame.top, frame.right - frame.left + 1, frame.bottom - frame.top + 1,
               TRUE);
}

}  // namespace

bool CreateMainWindow(HINSTANCE instance, int showCommand)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    // No cursor and no background brush: the arrow is set once below, and the
    // frame step covers the client area every frame.
    windowClass.lpszClassName = WINDOW_CLASS;
    RegisterClassA(&windowClass);  // a failure shows as a failed creation

    MainWindow = CreateWindowExA(0, WINDOW_CLASS, WINDOW_CLASS, WS_OVERLAPPEDWINDOW, 0, 0, ScreenWidth,
                                 ScreenHeight, nullptr, nullptr, instance, nullptr);
    if (!MainWindow) return false;
    MoveWindow(MainWindow, WINDOW_LEFT, WINDOW_TOP, ScreenWidth, ScreenHeight, TRUE);
    ShowWindow(MainWindow, showCommand);
    UpdateWindow(MainWindow);
    DragAcceptFiles(MainWindow, TRUE);  // a run dropped on the window opens in the theatre
    ShowCursor(TRUE);
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    // 1 at 100 %: the client is then exactly ScreenWidth x ScreenHeight.
    FitClientArea(Win32ChooseWindowFactor(MainWindow));
    return true;
}

int RunWin32Shell(HINSTANCE instance, int showCommand, Win32AppFactory makeApp, RunObserver* observer,
                  LoopMode* mode)
{
    if (!CreateMainWindow(instance, showCommand)) return 1;
    Win32SetAudioWindow(MainWindow);
    // Taken once; the screen presents into it for the whole run.
    void* deviceContext = GetDC(MainWindow);
    void* font = GetStockObject(DEFAULT_GUI_FONT);
    void* window = MainWindow;
    const WindowDesc desc{&window, &deviceContext, &font, &ScreenWidth, &ScreenHeight};
    Win32EventSource events;
    return RunApplication(makeApp(desc), events, observer, mode);
}
