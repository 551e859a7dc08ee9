// The window procedure and the message-queue event source.
#include "app/win32/win32_events.h"

#include <shellapi.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/win32/win32_text.h"
#include "app/win32/win32_window_mode.h"
#include "capture/run_source.h"

namespace {

// Events made by the window procedure and not yet taken by the loop. Queued
// messages make at most one each, inside DispatchMessage; messages the system
// sends directly (the focus ones) can arrive inside PeekMessage as well, so a
// few may wait here for the next passes.
class PendingEvents {
public:
    void Push(const ShellEvent& event)
    {
        if (count == events.size()) return;  // a flood of focus changes: keep the first
        events[(first + count) % events.size()] = event;
        ++count;
    }
    bool Pop(ShellEvent& event)
    {
        if (count == 0) return false;
        event = events[first];
        first = (first + 1) % events.size();
        --count;
        return true;
    }

private:
    std::array<ShellEvent, 16> events;
    size_t first = 0;
    size_t count = 0;
};

PendingEvents pending;

// Bit 30 of a key message's lParam: the key was down before (an auto-repeat).
constexpr LPARAM KEY_WAS_DOWN = 1 << 30;

// Windows merges a held key's auto-repeat into the repeat still waiting for
// it. Wine queues every one, each with its character message, so a held key
// falls further behind with every repeat. Repeats of the key that wait right
// behind the one taken merge into it here; where the system merges them,
// none ever waits there.
void MergeWaitingRepeats(const MSG& taken)
{
    MSG next;
    while (PeekMessageA(&next, nullptr, 0, 0, PM_NOREMOVE) && next.message == WM_KEYDOWN &&
           next.wParam == taken.wParam && (next.lParam & KEY_WAS_DOWN) != 0) {
        PeekMessageA(&next, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
    }
}

ShellEvent KeyEvent(ShellEventKind kind, WPARAM wParam)
{
    ShellEvent event;
    event.kind = kind;
    event.virtualKey = static_cast<uint32_t>(wParam);
    return event;
}

// The pointer position of a mouse message: both halves of lParam as unsigned.
ShellEvent PointerEvent(ShellEventKind kind, LPARAM lParam)
{
    ShellEvent event;
    event.kind = kind;
    event.x = static_cast<int32_t>(LOWORD(lParam));
    event.y = static_cast<int32_t>(HIWORD(lParam));
    return event;
}

// The first file of a drop on the window, its name as UTF-8 (as the command
// line's names are), for the theatre.
ShellEvent DroppedFile(HDROP drop)
{
    ShellEvent event;
    event.kind = ShellEventKind::FileDropped;
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
    DragQueryFileW(drop, 0, wide.data(), length + 1);
    DragFinish(drop);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    event.path.assign(static_cast<size_t>(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, event.path.data(), bytes, nullptr, nullptr);
    event.path.pop_back();  // the terminator
    return event;
}

// Ctrl+V: the clipboard's text, a run code or a link, handed to the theatre
// as a dropped run is. Only a code or a link is handed on: clipboard text is
// never taken for a file's path, and other text gets one line however long
// it is.
bool IsPaste(WPARAM wParam, LPARAM lParam)
{
    return wParam == 'V' && (lParam & KEY_WAS_DOWN) == 0 && GetKeyState(VK_CONTROL) < 0;
}

void PushPastedRun(HWND window)
{
    if (!OpenClipboard(window)) return;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Utf8(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (LooksLikeRunCode(text)) {
        ShellEvent pasted{ShellEventKind::FileDropped};
        pasted.path = text;
        pending.Push(pasted);
    } else if (!text.empty()) {
        std::fputs("drelk: the clipboard holds no run code or link\n", stderr);
    }
}

}  // namespace

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (TakeWindowModeMessage(window, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_KEYDOWN:  // auto-repeat arrives as further key-downs
        if (wParam == VK_F12) {
            // One picture per press; F12 is the shell's, never the game's.
            if ((lParam & KEY_WAS_DOWN) == 0) pending.Push(ShellEvent{ShellEventKind::Screenshot});
            return 0;
        }
        if (IsPaste(wParam, lParam)) {
            PushPastedRun(window);
            return 0;
        }
        pending.Push(KeyEvent(ShellEventKind::KeyDown, wParam));
        return 0;
    case WM_KEYUP:
        if (wParam != VK_F12) pending.Push(KeyEvent(ShellEventKind::KeyUp, wParam));
        return 0;
    case WM_MOUSEMOVE:
        pending.Push(PointerEvent(ShellEventKind::MouseMove, lParam));
        return 0;
    case WM_LBUTTONDOWN:
        pending.Push(PointerEvent(ShellEventKind::LeftDown, lParam));
        return 0;
    case WM_LBUTTONUP:
        pending.Push(PointerEvent(ShellEventKind::LeftUp, lParam));
        return 0;
    case WM_DROPFILES:
        pending.Push(DroppedFile(reinterpret_cast<HDROP>(wParam)));
        return 0;
    case WM_PAINT:
        // The window stays invalid on purpose: the frame step repaints it every
        // frame, and with one message per pass the repeated WM_PAINT costs one
        // empty dispatch.
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        // Key-ups that happen in another window never come here: the held keys
        // are released. The system's own handling (giving the keyboard focus)
        // still runs.
        if (LOWORD(wParam) == WA_INACTIVE) pending.Push(ShellEvent{ShellEventKind::FocusLost});
        break;
    case WM_KILLFOCUS:
        pending.Push(ShellEvent{ShellEventKind::FocusLost});
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool Win32EventSource::TakeEvent(ShellEvent& event)
{
    padKeys.SetFocus(GetFocus() != nullptr);
    pads.Poll(padKeys);
    if (padKeys.TakeKeyEvent(event)) return true;
    if (pending.Pop(event)) return true;
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return pending.Pop(event);
    if (message.message == WM_QUIT) {
        event = ShellEvent{ShellEventKind::Quit};
        event.exitCode = static_cast<int32_t>(message.wParam);
        // Posted again, so that any message loop further out ends as well.
        PostQuitMessage(event.exitCode);
        return true;
    }
    if (message.message == WM_KEYDOWN && (message.lParam & KEY_WAS_DOWN) != 0) MergeWaitingRepeats(message);
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (!pending.Pop(event)) event = ShellEvent{};
    return true;
}
