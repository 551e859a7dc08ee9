// Fullscreen toggles and monitor density for the Windows main window.
#include "app/win32/win32_window_mode.h"

#include "app/shell.h"
#include "engine/platform/picture_scale.h"

namespace {

constexpr LPARAM REPEATED_KEY = 1 << 30;  // lParam: the key was already down
constexpr LPARAM ALT_HELD = 1 << 29;      // lParam of a system key: Alt is down

struct WindowMode {
    int32_t factor = 1;
    bool fullscreen = false;
    LONG windowedStyle = 0;
    WINDOWPLACEMENT windowed{};
};

WindowMode mode;

// The DPI of the window's monitor: GetDpiForWindow where the system has it
// (Windows 10 1607 and later), the system's DPI before that.
UINT WindowDpi(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow) return getDpiForWindow(window);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

bool MonitorOf(HWND window, MONITORINFO& info)
{
    info.cbSize = sizeof info;
    return GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
}

int32_t FactorFor(HWND window, UINT dpi)
{
    MONITORINFO monitor;
    if (!MonitorOf(window, monitor)) return 1;
    const RECT& work = monitor.rcWork;
    return WindowFactorForDensity(static_cast<int32_t>(dpi), ScreenWidth, ScreenHeight, work.right - work.left,
                                  work.bottom - work.top);
}

// Grows or shrinks the window so that its client is width x height, keeping
// its top-left corner.
void SetClientSize(HWND window, LONG width, LONG height)
{
    RECT client;
    RECT frame;
    if (!GetClientRect(window, &client) || !GetWindowRect(window, &frame)) return;
    const LONG frameWidth = frame.right - frame.left + width - client.right;
    const LONG frameHeight = frame.bottom - frame.top + height - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, frameWidth, frameHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ToggleFullscreen(HWND window)
{
    if (mode.fullscreen) {
        SetWindowLongA(window, GWL_STYLE, mode.windowedStyle);
        // A window that was maximised is put back at its normal place first and
        // then maximised again: one still marked maximised is not re-laid out.
        WINDOWPLACEMENT normal = mode.windowed;
        normal.showCmd = SW_SHOWNORMAL;
        SetWindowPlacement(window, &normal);
        if (mode.windowed.showCmd == SW_SHOWMAXIMIZED) ShowWindow(window, SW_MAXIMIZE);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        mode.fullscreen = false;
        return;
    }
    MONITORINFO monitor;
    mode.windowed.length = sizeof mode.windowed;
    if (!GetWindowPlacement(window, &mode.windowed) || !MonitorOf(window, monitor)) return;
    // A borderless window over the whole monitor at the desktop's resolution:
    // no display mode changes.
    mode.windowedStyle = GetWindowLongA(window, GWL_STYLE);
    SetWindowLongA(window, GWL_STYLE, mode.windowedStyle & ~WS_OVERLAPPEDWINDOW);
    const RECT& area = monitor.rcMonitor;
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    mode.fullscreen = true;
}

// The window's size in picture pixels stays: its client changes by the new
// factor over the old, not by the ratio of the densities. The system's suggested
// rectangle gives its new place.
void FollowDpi(HWND window, UINT dpi, const RECT& suggested)
{
    if (mode.fullscreen) {
        mode.factor = FactorFor(window, dpi);
        return;
    }
    RECT client{};
    GetClientRect(window, &client);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int32_t factor = FactorFor(window, dpi);
    SetClientSize(window, client.right * factor / mode.factor, client.bottom * factor / mode.factor);
    mode.factor = factor;
}

}  // namespace

int32_t Win32ChooseWindowFactor(HWND window)
{
    mode.factor = FactorFor(window, WindowDpi(window));
    return mode.factor;
}

bool TakeWindowModeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam != VK_F11) return false;
        if (message == WM_KEYDOWN && !(lParam & REPEATED_KEY)) ToggleFullscreen(window);
        return true;
    case WM_SYSKEYDOWN:
        if (wParam != VK_RETURN || !(lParam & ALT_HELD)) return false;
        if (!(lParam & REPEATED_KEY)) ToggleFullscreen(window);
        return true;
    case WM_SYSCHAR:
        return wParam == '\r' && (lParam & ALT_HELD);
    case WM_DPICHANGED:
        FollowDpi(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return true;
    default:
        return false;
    }
}
