// The shell's message loop and event routing, with a scripted event source and
// a recording application on the headless platform.
#include "app/shell.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/key_aliases.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"

namespace {

// Drives the message loop with a fixed list of events in place of a window system and an
// application that notes the key states it sees at every update. A pass takes at most one event
// and then runs one frame, so the recorded frames line up with the script entry by entry. The
// script must end in a quit, which stops the loop without a frame. Later tests route events
// without the loop, run a whole application from setup to deletion, and hand a recorded run from
// an observer to a mode.
void* noHandle = nullptr;
// The description holds addresses, so the variables behind it have to outlive every application
// built from it.
const WindowDesc desc{&noHandle, &noHandle, &noHandle, &ScreenWidth, &ScreenHeight};

// Pass i of the loop takes script[i] (nothing when it is empty); passes past
// the end of the script are a test fault.
class ScriptedEvents : public ShellEventSource {
public:
    explicit ScriptedEvents(std::vector<std::optional<ShellEvent>> script) : script(std::move(script)) {}
    bool TakeEvent(ShellEvent& event) override
    {
        EXPECT_LT(passes, script.size()) << "the loop ran past its quit request";
        if (passes >= script.size()) {
            // A quit is returned along with the failed expectation, so a loop that runs too far
            // ends instead of hanging the test.
            event = Quit(99);
            return true;
        }
        // The count moves on for empty entries too, so afterwards it tells how many passes asked
        // for an event.
        const std::optional<ShellEvent>& next = script[passes++];
        if (next) {
            event = *next;
        }
        return next.has_value();
    }
    static ShellEvent Key(ShellEventKind kind, uint32_t virtualKey)
    {
        ShellEvent event;
        event.kind = kind;
        event.virtualKey = virtualKey;
        return event;
    }
    static ShellEvent Of(ShellEventKind kind, int32_t x = 0, int32_t y = 0)
    {
        ShellEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        return event;
    }
    static ShellEvent Quit(int32_t code)
    {
        ShellEvent event;
        event.kind = ShellEventKind::Quit;
        event.exitCode = code;
        return event;
    }

    std::vector<std::optional<ShellEvent>> script;
    size_t passes = 0;
};

// Writes down, at every Update, the slots whose state is not zero.
class RecordingApp : public Engine {
public:
    // The counter belongs to the test, because the application may already be deleted when the
    // count is checked.
    RecordingApp(int initResult, int* destroyed) : Engine(desc), initResult(initResult), destroyed(destroyed) {}
    ~RecordingApp() override
    {
        Release();
        ++*destroyed;
    }
    // Any result but 0 stands for a failed setup.
    int Init() override
    {
        SetFPS(30);
        return initResult;
    }
    void Release() override {}
    // Engine::Stop must still run after the count, since the tests expect IsRunning to be 0
    // afterwards.
    void Stop() override
    {
        ++stops;
        Engine::Stop();
    }
    // A frame becomes text such as "10:1 11:3 ": slot, colon, state and a trailing space for each
    // active slot, in slot order. A frame with no active slot gives an empty string.
    void Update() override
    {
        std::string seen;
        for (int32_t slot = 0; slot < INPUT_KEY_SLOTS; ++slot) {
            if (input->keyState[slot] != 0) {
                seen += std::to_string(slot) + ":" + std::to_string(input->keyState[slot]) + " ";
            }
        }
        frames.push_back(seen);
    }
    void AfterPresent() override {}
    void BeforeDraw() override {}
    void Draw() override {}
    void AfterDraw() override {}

    int initResult;
    int* destroyed;
    int stops = 0;
    std::vector<std::string> frames;
};

class ShellTest : public ::testing::Test {
protected:
    // Resetting puts the present count back to zero, which the tests compare with exact numbers.
    void SetUp() override { HeadlessReset(); }
    int destroyed = 0;
};

TEST_F(ShellTest, OneEventPerPassEachFollowedByOneFrame)
{
    // Ten key events queued at once: five keys down, then the same five up.
    std::vector<std::optional<ShellEvent>> script;
    for (uint32_t digit = 0; digit < 5; ++digit) {
        script.push_back(ScriptedEvents::Key(ShellEventKind::KeyDown, VK_CODE_0 + digit));
    }
    for (uint32_t digit = 0; digit < 5; ++digit) {
        script.push_back(ScriptedEvents::Key(ShellEventKind::KeyUp, VK_CODE_0 + digit));
    }
    script.push_back(ScriptedEvents::Quit(0));
    // The script is copied in, so the local one can still be measured after the run.
    ScriptedEvents events(script);
    RecordingApp app(0, &destroyed);
    // RunMessageLoop expects an application that is already set up; RunApplication, further down,
    // calls Init itself.
    ASSERT_EQ(app.Init(), 0);

    EXPECT_EQ(RunMessageLoop(app, events), 0);

    // Each frame sees exactly the one event of its pass as an edge (held 1,
    // pressed 2, released 8); the quit pass runs no frame.
    const std::vector<std::string> expected = {
        "10:3 ",
        "10:1 11:3 ",
        "10:1 11:1 12:3 ",
        "10:1 11:1 12:1 13:3 ",
        "10:1 11:1 12:1 13:1 14:3 ",
        "10:8 11:1 12:1 13:1 14:1 ",
        "11:8 12:1 13:1 14:1 ",
        "12:8 13:1 14:1 ",
        "13:8 14:1 ",
        "14:8 ",
    };
    // Key 0 sits in slot 10: state 3 in its first frame, 1 while held, 8 in the sixth frame where
    // it is released, then gone.
    EXPECT_EQ(app.frames, expected);
    EXPECT_EQ(events.passes, script.size());
    EXPECT_EQ(HeadlessPresentCount(), 10);
    EXPECT_EQ(app.stops, 1);
    EXPECT_EQ(app.IsRunning(), 0);
}

TEST_F(ShellTest, EmptyPassesStillRunFramesAndTheQuitCodeIsReturned)
{
    ScriptedEvents events({std::nullopt, std::nullopt, ScriptedEvents::Quit(7)});
    RecordingApp app(0, &destroyed);
    ASSERT_EQ(app.Init(), 0);
    EXPECT_EQ(RunMessageLoop(app, events), 7);
    EXPECT_EQ(app.frames.size(), 2u);
    EXPECT_EQ(app.stops, 1);
}

TEST_F(ShellTest, LosingFocusReleasesEveryHeldKey)
{
    using K = ShellEventKind;
    ScriptedEvents events({
        ScriptedEvents::Key(K::KeyDown, VK_CODE_LEFT),
        ScriptedEvents::Key(K::KeyDown, VK_CODE_0 + 1),
        ScriptedEvents::Key(K::KeyDown, VK_CODE_LEFT),  // auto-repeat
        ScriptedEvents::Key(K::KeyDown, VK_CODE_SPACE),
        ScriptedEvents::Key(K::KeyUp, VK_CODE_SPACE),
        ScriptedEvents::Of(K::FocusLost),
        ScriptedEvents::Key(K::KeyUp, VK_CODE_LEFT),  // arrives after all: changes nothing
        ScriptedEvents::Of(K::FocusLost),             // nothing held: changes nothing
        ScriptedEvents::Quit(0),
    });
    RecordingApp app(0, &destroyed);
    ASSERT_EQ(app.Init(), 0);
    RunMessageLoop(app, events);
    // Nine entries give eight frames, because the quit runs none; frames[i] belongs to entry i.
    ASSERT_EQ(app.frames.size(), 8u);
    // The frame of the space release: left (slot 1) and digit 1 (slot 11) are held, and space
    // (slot 5) shows its release.
    EXPECT_EQ(app.frames[4], "1:1 5:8 11:1 ");
    EXPECT_EQ(app.frames[5], "1:8 11:8 ") << "left and 1 released, space not released twice";
    EXPECT_EQ(app.frames[6], "");
    EXPECT_EQ(app.frames[7], "");
}

TEST_F(ShellTest, AliasKeysReachTheInputAsTheKeysTheyStandFor)
{
    using K = ShellEventKind;
    // Releases have to be translated like presses: if the Backspace release were not, slot 8 would
    // stay held instead of showing 8 in the third frame.
    ScriptedEvents events({
        ScriptedEvents::Key(K::KeyDown, VK_CODE_P),
        ScriptedEvents::Key(K::KeyDown, VK_CODE_BACK),
        ScriptedEvents::Key(K::KeyUp, VK_CODE_BACK),
        ScriptedEvents::Key(K::KeyDown, VK_CODE_RETURN),
        ScriptedEvents::Of(K::FocusLost),
        ScriptedEvents::Quit(0),
    });
    RecordingApp app(0, &destroyed);
    ASSERT_EQ(app.Init(), 0);
    RunMessageLoop(app, events);
    // P is the star (7), Backspace the minus (8), Enter Escape (6); losing the
    // focus releases the keys they stand for.
    const std::vector<std::string> expected = {"7:3 ", "7:1 8:3 ", "7:1 8:8 ", "6:3 7:1 ", "6:8 7:8 "};
    EXPECT_EQ(app.frames, expected);
}

TEST_F(ShellTest, MouseEventsReachTheLeftButtonAndPointer)
{
    using K = ShellEventKind;
    Input input;
    EventRouter router(input);
    // An x of 65535 must arrive unchanged, not as the -1 it would be in a signed 16-bit value.
    router.Route(ScriptedEvents::Of(K::MouseMove, 65535, 12));
    EXPECT_EQ(input.mouseX, 65535);
    EXPECT_EQ(input.mouseY, 12);
    router.Route(ScriptedEvents::Of(K::LeftDown, 3, 4));
    // A button press carries its own position, so the pointer moves with it even without a move
    // event.
    EXPECT_EQ(input.buttonState[0], KEY_HELD | KEY_PRESSED);
    EXPECT_EQ(input.mouseX, 3);
    EXPECT_EQ(input.mouseY, 4);
    router.Route(ScriptedEvents::Of(K::LeftUp));
    // No frame ran between press and release, yet the release leaves neither held nor pressed set.
    EXPECT_EQ(input.buttonState[0], KEY_RELEASED);
    EXPECT_EQ(input.buttonState[1], 0);
    EXPECT_EQ(input.buttonState[2], 0);
}

TEST_F(ShellTest, ApplicationRunsToItsQuitAndIsDeleted)
{
    ScriptedEvents events({std::nullopt, ScriptedEvents::Quit(0)});
    // RunApplication takes over the pointer: it sets the application up, runs the loop and deletes
    // it, so the test must not touch it again.
    EXPECT_EQ(RunApplication(new RecordingApp(0, &destroyed), events), 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(HeadlessPresentCount(), 1);
}

TEST_F(ShellTest, FailedInitIsReportedAndRunsNothing)
{
    // With an empty script, even one pass of the loop would fail the test.
    ScriptedEvents events({});
    testing::internal::CaptureStderr();
    // Init returned 3, but the caller gets a plain 1.
    EXPECT_EQ(RunApplication(new RecordingApp(3, &destroyed), events), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "drelk: the game could not be set up (Init failed)\n");
    // The application is deleted after a failed setup as well.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(events.passes, 0u);
    EXPECT_EQ(HeadlessPresentCount(), 0);
}

}  // namespace

// A run an observer picked to watch goes to the loop's mode once, with its
// frame; without a mode it stays with the observer.
TEST_F(ShellTest, APickedRunGoesToTheModeOnce)
{
    struct PickingObserver final : RunObserver {
        void KeyReached(uint32_t, bool) override {}
        void FrameRan(const Engine&) override {}
        void ScreenshotAsked(const Engine&) override {}
        // Hands out a run while picks lasts, filling both outputs just before returning true.
        // Calls that have nothing to give are counted in asked too.
        bool TakeRunToWatch(RecordedRun& run, int32_t& atFrame) override
        {
            ++asked;
            if (picks == 0) {
                return false;
            }
            --picks;
            run.header.player = "ada";
            atFrame = 42;
            return true;
        }
        int picks = 1;
        int asked = 0;
    };
    struct OpeningMode final : LoopMode {
        // Declines every pass, so the loop goes on to handle the events itself, including the
        // quit.
        bool TakePass(Engine&, EventRouter&, const ShellEvent*) override { return false; }
        void OpenAtNextPass(RecordedRun run, int32_t atFrame) override
        {
            opened.emplace_back(run.header.player, atFrame);
        }
        std::vector<std::pair<std::string, int32_t>> opened;
    };
    RecordingApp app(0, &destroyed);
    ASSERT_EQ(app.Init(), 0);
    PickingObserver observer;
    OpeningMode mode;
    ScriptedEvents events({std::nullopt, std::nullopt, std::nullopt, ScriptedEvents::Quit(0)});
    EXPECT_EQ(RunMessageLoop(app, events, &observer, &mode), 0);
    EXPECT_EQ(mode.opened, (std::vector<std::pair<std::string, int32_t>>{{"ada", 42}}));
    // The observer is asked on the three empty passes and not on the quit. Just the first request
    // yields a run, so the mode has one entry.
    EXPECT_EQ(observer.asked, 3);

    PickingObserver withoutMode;
    ScriptedEvents more({std::nullopt, ScriptedEvents::Quit(0)});
    EXPECT_EQ(RunMessageLoop(app, more, &withoutMode, nullptr), 0);
    // With no mode to receive it, the run is not taken from the observer, so its one pick is left.
    // The same application goes through a second loop here, after the first has stopped it.
    EXPECT_EQ(withoutMode.picks, 1);
}
