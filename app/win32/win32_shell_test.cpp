// The Windows shell on a real window: placement, the message routing of the
// window procedure, one message per pass, and the exit codes.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "app/clipboard.h"
#include "app/shell.h"
#include "app/win32/win32_events.h"
#include "app/win32/win32_shell.h"

namespace {

HINSTANCE Instance()
{
    return GetModuleHandleA(nullptr);
}

// The events of some passes of the loop, up to the quit request. The window is
// never validated, so WM_PAINT keeps coming and the queue is never empty: the
// passes are counted instead.
std::vector<ShellEvent> TakeEvents(Win32EventSource& events, int passes = 200)
{
    std::vector<ShellEvent> taken;
    ShellEvent event;
    for (int pass = 0; pass < passes && events.TakeEvent(event); ++pass) {
        if (event.kind != ShellEventKind::Other) taken.push_back(event);
        if (event.kind == ShellEventKind::Quit) break;
    }
    return taken;
}

class Win32ShellTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateMainWindow(Instance(), SW_SHOW));
        TakeEvents(events);  // what creation and showing queued
    }
    void TearDown() override
    {
        if (IsWindow(MainWindow)) DestroyWindow(MainWindow);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    Win32EventSource events;
};

TEST_F(Win32ShellTest, WindowHasItsTitleClientSizeAndPlace)
{
    char title[32] = {};
    GetWindowTextA(MainWindow, title, sizeof title);
    EXPECT_STREQ(title, "toviwin");
    RECT client;
    GetClientRect(MainWindow, &client);
    EXPECT_EQ(client.right - client.left, ScreenWidth);
    EXPECT_EQ(client.bottom - client.top, ScreenHeight);
    RECT frame;
    GetWindowRect(MainWindow, &frame);
    EXPECT_EQ(frame.left, 400);
    EXPECT_EQ(frame.top, 300);
    EXPECT_TRUE(GetWindowLongA(MainWindow, GWL_STYLE) & WS_THICKFRAME);  // resizable
}

TEST_F(Win32ShellTest, KeyAndMouseMessagesBecomeEventsOnePerPass)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        ShellEventKind kind;
        uint32_t virtualKey;
        int32_t x;
        int32_t y;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_RETURN, 0, ShellEventKind::KeyDown, VK_RETURN, 0, 0},
        {WM_KEYDOWN, VK_NUMPAD5, 0x40000001, ShellEventKind::KeyDown, VK_NUMPAD5, 0, 0},  // a repeat
        {WM_KEYUP, 'A', 0, ShellEventKind::KeyUp, 'A', 0, 0},
        {WM_MOUSEMOVE, 0, MAKELPARAM(0xFFFF, 7), ShellEventKind::MouseMove, 0, 0xFFFF, 7},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), ShellEventKind::LeftDown, 0, 3, 4},
        {WM_LBUTTONUP, 0, MAKELPARAM(3, 4), ShellEventKind::LeftUp, 0, 3, 4},
        // F12 is the screenshot key: one picture per press, nothing for the Input.
        {WM_KEYDOWN, VK_F12, 0x00580001, ShellEventKind::Screenshot, 0, 0, 0},
        {WM_KEYDOWN, VK_F12, 0x40580001, ShellEventKind::Other, 0, 0, 0},
        {WM_KEYUP, VK_F12, static_cast<LPARAM>(0xC0580001), ShellEventKind::Other, 0, 0, 0},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4), ShellEventKind::Other, 0, 0, 0},
        {WM_CHAR, 'a', 0, ShellEventKind::Other, 0, 0, 0},
    };
    for (const Case& c : cases) ASSERT_TRUE(PostMessageA(MainWindow, c.message, c.wParam, c.lParam));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ShellEvent event;
        // Any message the system slipped in between is another pass.
        do ASSERT_TRUE(events.TakeEvent(event));
        while (event.kind == ShellEventKind::Other && c.kind != ShellEventKind::Other);
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.virtualKey, c.virtualKey);
        EXPECT_EQ(event.x, c.x);
        EXPECT_EQ(event.y, c.y);
    }
}

// A held key's repeats that wait one behind the other (wine queues them all)
// merge into the first: the release comes in the pass after it.
TEST_F(Win32ShellTest, RepeatsWaitingBehindATakenRepeatMergeIntoIt)
{
    const LPARAM repeat = 0x40000001;
    ASSERT_TRUE(PostMessageA(MainWindow, WM_KEYDOWN, VK_LEFT, 1));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(PostMessageA(MainWindow, WM_KEYDOWN, VK_LEFT, repeat));
    ASSERT_TRUE(PostMessageA(MainWindow, WM_KEYUP, VK_LEFT, static_cast<LPARAM>(0xC0000001)));
    const std::vector<ShellEvent> taken = TakeEvents(events, 3);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].kind, ShellEventKind::KeyDown);  // the press, never merged
    EXPECT_EQ(taken[1].kind, ShellEventKind::KeyDown);
    EXPECT_EQ(taken[2].kind, ShellEventKind::KeyUp);
    EXPECT_EQ(taken[2].virtualKey, static_cast<uint32_t>(VK_LEFT));
}

// Ctrl+V hands the clipboard's run code to the theatre as a dropped run; V
// alone is a key; text that is no code opens nothing, not even a file of that
// name.
TEST_F(Win32ShellTest, CtrlVHandsTheClipboardOnAndVAloneIsAKey)
{
    const auto setClipboard = [](const wchar_t* text) {
        ASSERT_TRUE(OpenClipboard(MainWindow));
        EmptyClipboard();
        const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(GlobalLock(data), text, bytes);
        GlobalUnlock(data);
        EXPECT_TRUE(SetClipboardData(CF_UNICODETEXT, data));
        CloseClipboard();
    };
    const auto holdControl = [](bool held) {
        BYTE keys[256];
        ASSERT_TRUE(GetKeyboardState(keys));
        keys[VK_CONTROL] = held ? 0x80 : 0;
        ASSERT_TRUE(SetKeyboardState(keys));
    };
    const auto pressV = [&] {
        ShellEvent event{ShellEventKind::Other};
        EXPECT_TRUE(PostMessageA(MainWindow, WM_KEYDOWN, 'V', 0x002F0001));
        for (int pass = 0; pass < 50 && event.kind == ShellEventKind::Other; ++pass) events.TakeEvent(event);
        return event;
    };

    // The code goes there as the theatre's C puts it.
    std::string error;
    ASSERT_TRUE(PutOnClipboard("1.AHTMTMYACAoBCQoKKBQBAwIRBwYQFxY", error)) << error;
    holdControl(true);
    ShellEvent pasted = pressV();
    EXPECT_EQ(pasted.kind, ShellEventKind::FileDropped);
    EXPECT_EQ(pasted.path, "1.AHTMTMYACAoBCQoKKBQBAwIRBwYQFxY");
    holdControl(false);
    ShellEvent plain = pressV();
    EXPECT_EQ(plain.kind, ShellEventKind::KeyDown);
    EXPECT_EQ(plain.virtualKey, static_cast<uint32_t>('V'));

    setClipboard(L"C:\\windows\\win.ini");
    holdControl(true);
    EXPECT_EQ(pressV().kind, ShellEventKind::Other);
    holdControl(false);
}

TEST_F(Win32ShellTest, LosingTheFocusIsAnEvent)
{
    SendMessageA(MainWindow, WM_KILLFOCUS, 0, 0);
    ShellEvent event;
    ASSERT_TRUE(events.TakeEvent(event));
    EXPECT_EQ(event.kind, ShellEventKind::FocusLost);
}

TEST_F(Win32ShellTest, ClosingTheWindowIsTheQuitRequestWithCodeZero)
{
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
    const std::vector<ShellEvent> taken = TakeEvents(events);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().kind, ShellEventKind::Quit);
    EXPECT_EQ(taken.back().exitCode, 0);
    EXPECT_FALSE(IsWindow(MainWindow));
}

// An application that quits on its third frame, or fails its Init.
class ScriptedApp final : public Engine {
public:
    ScriptedApp(const WindowDesc& desc, int initResult) : Engine(desc), initResult(initResult) {}
    int Init() override
    {
        SetFPS(1000);
        return initResult;
    }
    void Release() override {}
    void Update() override
    {
        if (++frames == 3) Quit();
    }
    void AfterPresent() override {}
    void BeforeDraw() override {}
    void Draw() override {}
    void AfterDraw() override {}

    static inline int frames = 0;

private:
    int initResult;
};

TEST(Win32Shell, RunsFramesUntilQuitAndExitsWithZero)
{
    ScriptedApp::frames = 0;
    const int code = RunWin32Shell(Instance(), SW_SHOW, [](const WindowDesc& desc) -> Engine* {
        return new ScriptedApp(desc, 0);
    });
    EXPECT_EQ(code, 0);
    EXPECT_GE(ScriptedApp::frames, 3);
    DestroyWindow(MainWindow);
}

TEST(Win32Shell, FailedInitExitsWithOne)
{
    ScriptedApp::frames = 0;
    const int code = RunWin32Shell(Instance(), SW_SHOW, [](const WindowDesc& desc) -> Engine* {
        return new ScriptedApp(desc, 1);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ScriptedApp::frames, 0);
    DestroyWindow(MainWindow);
}

// A hook that refuses every window creation of this thread, the way the
// system refuses one when it is out of resources.
LRESULT CALLBACK RefuseWindowCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Win32Shell, FailedWindowCreationExitsWithOneBeforeBuildingTheApp)
{
    static bool built;
    built = false;
    HHOOK hook = SetWindowsHookExA(WH_CBT, RefuseWindowCreation, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const int code = RunWin32Shell(Instance(), SW_SHOW, [](const WindowDesc& desc) -> Engine* {
        built = true;
        return new ScriptedApp(desc, 0);
    });
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(built);
    EXPECT_EQ(MainWindow, nullptr);
}

}  // namespace
