// The window procedure and the message-queue event source.
#include "app/win32/win32_events.h"

#include <array>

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

}  // namespace

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:  // auto-repeat arrives as further key-downs
        pending.Push(KeyEvent(ShellEventKind::KeyDown, wParam));
        return 0;
    case WM_KEYUP:
        pending.Push(KeyEvent(ShellEventKind::KeyUp, wParam));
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
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (!pending.Pop(event)) event = ShellEvent{};
    return true;
}
