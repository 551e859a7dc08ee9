// Engine: lifecycle and the frame step on the headless platform.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
const WindowDesc desc{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

// Records every slot the frame step calls, and can spend time in Update.
class RecordingApp : public Engine {
public:
    RecordingApp() : Engine(desc) {}
    ~RecordingApp() override { Release(); }

    int Init() override
    {
        SetFPS(30);
        return 0;
    }
    void Release() override {}
    void Update() override
    {
        log.push_back("Update");
        lastTimeAtUpdate = lastTime;
        clockAtUpdate = GetTimeMicros();
        HeadlessAdvanceTime(workMicros);
    }
    void BeforeDraw() override { log.push_back("BeforeDraw"); }
    void Draw() override { log.push_back("Draw"); }
    void AfterDraw() override { log.push_back("AfterDraw"); }
    void AfterPresent() override
    {
        log.push_back("AfterPresent presented=" + std::to_string(HeadlessPresentCount()) +
                      " pressed=" + std::to_string(input->keyState[KEY_SPACE] & KEY_PRESSED));
    }

    std::vector<std::string> log;
    int32_t workMicros = 0;
    int32_t lastTimeAtUpdate = 0;
    int32_t clockAtUpdate = 0;
};

class Hook : public FrameHook {
public:
    explicit Hook(std::vector<std::string>& log) : log(log) {}
    void OnFrame() override { log.push_back("Hook"); }
    std::vector<std::string>& log;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }
};

TEST_F(EngineTest, FrameStepRunsInItsFixedOrder)
{
    RecordingApp app;
    ASSERT_EQ(app.Init(), 0);
    app.Launch();
    Hook hook(app.log);
    app.frameHook = &hook;
    app.input->KeyDown(KEY_SPACE);
    app.RunFrame();
    const std::vector<std::string> expected = {
        "Update", "BeforeDraw", "Draw", "AfterDraw", "Hook", "AfterPresent presented=1 pressed=2",
    };
    EXPECT_EQ(app.log, expected);
    // EndFrame is the last step: the pressed bit seen in AfterPresent is gone now.
    EXPECT_EQ(app.input->keyState[KEY_SPACE], KEY_HELD);
}

TEST_F(EngineTest, SetFpsGivesTheFramePeriod)
{
    RecordingApp app;
    app.SetFPS(30);
    EXPECT_EQ(app.framePeriod, 33333);
    app.SetFPS(60);
    EXPECT_EQ(app.framePeriod, 16666);
    EXPECT_DEATH(app.SetFPS(0), "assertion failed");
}

TEST_F(EngineTest, SyncFrameSleepsOutTheRestOfThePeriod)
{
    struct Case {
        const char* name;
        int32_t startTime;   // clock at construction
        int32_t workMicros;  // time the frame's update takes
        int32_t sleep;       // expected request, -1 for none
        int32_t measuredFps; // expected after the frame (0: kept from before)
    };
    const Case cases[] = {
        {"5 ms of work", 1000, 5000, 28333, 200},
        {"no work", 1000, 0, 33333, 0},
        {"late frame", 1000, 40000, -1, 25},
        {"exactly one period", 1000, 33333, -1, 30},
        {"less than a millisecond left", 1000, 32334, 999, 30},
        {"unsigned clock wrap", -2000, 5000, 28333, 200},
        {"signed clock wrap", INT32_MAX - 1000, 5000, 28333, 200},
    };
    for (const Case& c : cases) {
        HeadlessReset();
        HeadlessSetTime(c.startTime);
        RecordingApp app;
        app.Init();
        app.Launch();
        app.workMicros = c.workMicros;
        app.RunFrame();  // its work is measured by the next frame's SyncFrame
        int32_t sleepsBefore = HeadlessSleepCount();
        app.RunFrame();
        if (c.sleep < 0) {
            EXPECT_EQ(HeadlessSleepCount(), sleepsBefore) << c.name;
        } else {
            EXPECT_EQ(HeadlessSleepCount(), sleepsBefore + 1) << c.name;
            EXPECT_EQ(HeadlessLastSleepMicros(), c.sleep) << c.name;
        }
        EXPECT_EQ(app.measuredFps, c.measuredFps) << c.name;
        // The next period counts from the end of this SyncFrame.
        EXPECT_EQ(app.lastTimeAtUpdate, app.clockAtUpdate) << c.name;
    }
}

TEST_F(EngineTest, FirstFrameCountsFromConstructionAndElapsedZeroKeepsTheRate)
{
    RecordingApp app;
    app.Init();
    HeadlessAdvanceTime(20000);  // time spent in Init and Launch
    app.Launch();
    app.workMicros = 0;
    app.RunFrame();
    EXPECT_EQ(HeadlessLastSleepMicros(), 13333);
    EXPECT_EQ(app.measuredFps, 50);
    app.RunFrame();  // elapsed 0: the rate stays
    EXPECT_EQ(app.measuredFps, 50);
}

TEST_F(EngineTest, LaunchAndStopActOnce)
{
    RecordingApp app;
    app.Init();
    EXPECT_EQ(app.IsRunning(), 0);
    app.Launch();
    EXPECT_EQ(app.IsRunning(), 1);
    app.input->KeyDown(KEY_LEFT);
    app.Launch();  // no second input reset
    EXPECT_TRUE(app.input->IsHeld(KEY_LEFT));
    app.Stop();
    EXPECT_EQ(app.IsRunning(), 0);
    app.Stop();
    EXPECT_EQ(app.IsRunning(), 0);
    // RunFrame does not look at the running flag.
    app.RunFrame();
    EXPECT_EQ(app.log.front(), "Update");
    app.Start();
    EXPECT_EQ(app.IsRunning(), 1);
    EXPECT_TRUE(app.input->IsHeld(KEY_LEFT));  // Start does not reset the input
}

TEST_F(EngineTest, PresentNeedsLaunchFirst)
{
    RecordingApp app;
    app.Init();
    app.RunFrame();
    EXPECT_EQ(HeadlessPresentCount(), 0);
    app.Launch();
    app.RunFrame();
    EXPECT_EQ(HeadlessPresentCount(), 1);
}

TEST_F(EngineTest, ConstructionMakesThePlayerAtMasterVolume255)
{
    RecordingApp app;
    ASSERT_NE(app.audio, nullptr);
    ASSERT_NE(app.audio->player, nullptr);
    EXPECT_EQ(app.audio->GetMasterVolume(), 255);
    app.Launch();
    app.Stop();
    app.Start();
    EXPECT_NE(app.audio->player, nullptr);
}

// After Quit the holder is gone at once; Stop and destruction must not touch
// it again (the sanitizer build catches a second delete).
TEST_F(EngineTest, QuitDeletesTheAudioAtOnceAndNothingTouchesItAgain)
{
    auto* app = new RecordingApp();
    app->Init();
    app->Launch();
    app->Quit();
    EXPECT_EQ(app->audio, nullptr);
    app->RunFrame();
    app->Stop();
    app->Start();
    app->Stop();
    delete app;
}

TEST_F(EngineTest, QuitPostsExitCodeZeroAndFramesGoOn)
{
    RecordingApp app;
    app.Init();
    app.Launch();
    app.Quit();
    EXPECT_TRUE(HeadlessQuitPosted());
    EXPECT_EQ(HeadlessQuitCode(), 0);
    app.RunFrame();
    app.Stop();
    EXPECT_EQ(app.IsRunning(), 0);
}

}  // namespace
