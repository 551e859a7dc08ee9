// The theatre on the headless engine: every frame it shows is the replay
// tool's frame of the same run, whatever the seeks, steps and speeds; leaving
// gives the game back as it was; a take-over is recorded as a run that replays
// the frames watched and then the player's.
#include "app/theatre/theatre.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/run_capture.h"
#include "capture/input_script.h"
#include "capture/key_recorder.h"
#include "capture/run.h"
#include "capture/run_code.h"
#include "capture/run_source.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "game/game_app.h"
#include "game/game_snapshot.h"
#include "game/game_state.h"
#include "replay/replay_session.h"
#include "tools/drelk-replay/frame_trace.h"
#include "tests/temp_directory.h"
#include "tools/drelk-replay/trace_capture.h"

namespace {

int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
const WindowDesc HEADLESS_WINDOW{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

std::string TraceLine(int32_t frame, const Rgb565* frameBuffer)
{
    return FormatTraceLine(CaptureTraceFields(frame, frameBuffer, screenWidth * screenHeight));
}

RecordedRun LoadTestRun(const std::string& name)
{
    RecordedRun run;
    std::string error;
    EXPECT_TRUE(LoadRun(std::string(THEATRE_TEST_DATA) + "/scripts/" + name, run, error)) << error;
    return run;
}

// The replay tool's trace lines of the run's first frames frames.
std::vector<std::string> ReferenceTrace(const RecordedRun& run, int32_t frames)
{
    std::vector<std::string> lines;
    ReplaySession session(run.header.hasStartBest ? run.header.startBestScore : 0,
                          run.header.hasStartBest ? run.header.startBestHeight : 0);
    std::vector<ScriptEvent> events;
    size_t next = 0;
    for (int32_t frame = 0; frame < frames; ++frame) {
        events.clear();
        for (; next < run.events.size() && run.events[next].frame == frame; ++next) {
            events.push_back(run.events[next]);
        }
        session.RunFrame(events);
        lines.push_back(TraceLine(frame, session.FrameBuffer()));
    }
    return lines;
}

// The clipboard of the tests: what C copied last.
std::string copied;

bool CopyText(const std::string& text, std::string&)
{
    copied = text;
    return true;
}

// The game as the shell holds it: the headless engine at program start.
class TheatreTest : public ::testing::Test {
protected:
    std::string Shown() { return TraceLine(theatre.Playback()->ShownFrame(), ScreenGetBuffer(app.screen)); }
    // One pass of the loop with a key going down, or none.
    void Pass(uint32_t virtualKey = 0)
    {
        ShellEvent event;
        event.kind = ShellEventKind::KeyDown;
        event.virtualKey = virtualKey;
        ASSERT_TRUE(theatre.TakePass(app, router, virtualKey ? &event : nullptr));
    }
    // A frame of the game itself, as the loop runs it.
    void GameFrame()
    {
        HeadlessAdvanceTime(app.framePeriod);
        app.RunFrame();
    }

    bool restarted = (GameStateRestart(), HeadlessReset(), true);
    GameApp app{HEADLESS_WINDOW};
    bool launched = (app.Init(), app.Launch(), true);
    EventRouter router{*app.input};
    Theatre theatre{nullptr, LoadRunFrom, CopyText, true};
};

// Random seeks forward and back, single steps both ways and states saved
// ahead between them, over ten minutes of play.
TEST_F(TheatreTest, EveryFrameShownIsTheReplayToolsFrame)
{
    const RecordedRun run = LoadTestRun("play_10min.txt");
    const std::vector<std::string> reference = ReferenceTrace(run, run.events.back().frame + 1);
    RunPlaybackStates playback(app, run);
    ASSERT_EQ(playback.FrameCount(), run.events.back().frame + 1);
    auto shown = [&] { return TraceLine(playback.ShownFrame(), ScreenGetBuffer(app.screen)); };
    EXPECT_EQ(shown(), reference[0]);

    std::mt19937 random(22);
    for (int32_t move = 0; move < 300; ++move) {
        const int32_t from = playback.ShownFrame();
        switch (random() % 4) {
        case 0:
            playback.Seek(static_cast<int32_t>(random() % static_cast<uint32_t>(playback.FrameCount())));
            break;
        case 1:
            playback.Seek(from - 1);
            break;
        case 2:
            playback.Advance(1 + static_cast<int32_t>(random() % 40));
            break;
        default:
            playback.PrepareAhead();
            break;
        }
        ASSERT_EQ(shown(), reference[static_cast<size_t>(playback.ShownFrame())])
            << "move " << move << " from frame " << from;
    }
    EXPECT_FALSE(HeadlessQuitPosted());
    // The states of the whole run, made ahead: ten seconds apart.
    while (playback.PrepareAhead()) {
    }
    const size_t states = static_cast<size_t>((playback.FrameCount() - 1) / THEATRE_STATE_INTERVAL + 1);
    EXPECT_GE(playback.StateBytes(), states * 40000);
    EXPECT_LE(playback.StateBytes(), states * 70000);
}

// A run that ends with the quit key plays to its quit frame, the replay
// tool's last frame, without ending the program; a run's best score at the
// start is the game's before frame 0.
TEST_F(TheatreTest, TheQuitFrameEndsTheRunAndTheStartingBestBeginsIt)
{
    const RecordedRun quitting = LoadTestRun("golden_start_quit.txt");
    const std::vector<std::string> reference = ReferenceTrace(quitting, 102);
    ASSERT_TRUE(HeadlessQuitPosted()) << "the replay quits after frame 101";
    HeadlessReset();
    RunPlaybackStates playback(app, quitting);
    playback.Seek(1000);
    EXPECT_EQ(playback.FrameCount(), 102);
    EXPECT_TRUE(playback.AtEnd());
    EXPECT_EQ(TraceLine(playback.ShownFrame(), ScreenGetBuffer(app.screen)), reference[101]);
    EXPECT_FALSE(HeadlessQuitPosted());
    EXPECT_NE(app.audio, nullptr) << "the engine quit";

    RecordedRun best = LoadTestRun("golden_crash_restart.txt");
    best.header.present = best.header.hasStartBest = true;
    best.header.startBestScore = 445;
    best.header.startBestHeight = 205;
    const std::vector<std::string> bestReference = ReferenceTrace(best, best.events.back().frame + 1);
    RunPlaybackStates fromBest(app, best);
    ASSERT_NE(bestReference[0].find(" high=445 highh=205 "), std::string::npos);
    ASSERT_EQ(fromBest.FrameCount(), 420);
    for (int32_t frame : {419, 0, 250, 249}) {
        fromBest.Seek(frame);
        EXPECT_EQ(TraceLine(frame, ScreenGetBuffer(app.screen)), bestReference[static_cast<size_t>(frame)]);
    }
}

// The keys of a pass: --at N, three steps forward and one back give N + 2;
// the speeds move the run 1/4 to 8 frames a pass; the jumps and the ends.
TEST_F(TheatreTest, KeysMoveTheRunAsTheySay)
{
    const RecordedRun run = LoadTestRun("play_10min.txt");
    const int32_t frames = run.events.back().frame + 1;
    const std::vector<std::string> reference = ReferenceTrace(run, frames);
    theatre.Open(app, run, 4000);
    EXPECT_TRUE(theatre.Paused());
    EXPECT_EQ(Shown(), reference[4000]);

    struct Step {
        const char* what;
        uint32_t key;
        int32_t passes;
        int32_t frame;  // shown after the passes
    };
    const Step steps[] = {
        {"three steps forward", VK_CODE_RIGHT, 3, 4003},
        {"one step back", VK_CODE_LEFT, 1, 4002},
        {"a pass while paused", 0, 5, 4002},
        {"page down", VK_CODE_NEXT, 1, 4302},
        {"page up twice", VK_CODE_PRIOR, 2, 3702},
        {"end", VK_CODE_END, 1, frames - 1},
        {"step past the end", VK_CODE_RIGHT, 1, frames - 1},
        {"home", VK_CODE_HOME, 1, 0},
        {"step back before the start", VK_CODE_LEFT, 1, 0},
        {"play at 1x", VK_CODE_SPACE, 1, 1},
        {"10 passes at 1x", 0, 10, 11},
        {"up: 2x", VK_CODE_UP, 1, 13},
        {"up up: 8x", VK_CODE_UP, 2, 13 + 4 + 8},
        {"up past 8x", VK_CODE_UP, 1, 25 + 8},
        {"8 passes at 8x", 0, 8, 33 + 64},
        // Down five times: 4 frames at 4x, 2 at 2x, 1 at 1x, then half and a
        // quarter of one, owed.
        {"down to 1/4x", VK_CODE_DOWN, 5, 97 + 4 + 2 + 1},
        {"8 passes at 1/4x", 0, 8, 104 + 2},
        {"down past 1/4x", VK_CODE_DOWN, 3, 107},
        {"4 passes at 1/4x", 0, 4, 108},
        {"steps do nothing while playing", VK_CODE_LEFT, 4, 109},
        {"a key the theatre does not use", VK_CODE_A + 3, 4, 110},
        {"pause", VK_CODE_SPACE, 1, 110},
    };
    for (const Step& step : steps) {
        for (int32_t pass = 0; pass < step.passes; ++pass) {
            Pass(step.key);
        }
        ASSERT_EQ(Shown(), reference[static_cast<size_t>(step.frame)]) << step.what;
    }
    EXPECT_TRUE(theatre.Paused());
    // Played to its end, the run stops there.
    Pass(VK_CODE_END);
    Pass(VK_CODE_SPACE);
    EXPECT_EQ(theatre.Playback()->ShownFrame(), 0) << "resuming at the end starts again";
}

// C puts the code of the run watched on the clipboard: it reads back as that
// run, header and all, and the picture stays where it was.
TEST_F(TheatreTest, CCopiesTheCodeOfTheRunWatched)
{
    RecordedRun run = LoadTestRun("golden_crash_restart.txt");
    run.header.present = true;
    run.header.player = "ada";
    theatre.Open(app, run, 100);
    copied.clear();
    Pass(VK_CODE_A + ('C' - 'A'));
    EXPECT_EQ(theatre.Playback()->ShownFrame(), 100);
    RecordedRun decoded;
    std::string error;
    ASSERT_TRUE(DecodeRunCode(copied, decoded, error)) << error;
    EXPECT_EQ(FormatRun(decoded), FormatRun(run));
}

// The game waiting in the title comes back as it was, and a file dropped on
// the window that is not a run changes nothing.
TEST_F(TheatreTest, LeavingGivesTheGameBackAsItWas)
{
    for (int32_t frame = 0; frame < 123; ++frame) {
        GameFrame();
    }
    const std::vector<uint8_t> game = SaveGameSnapshot(app);

    ShellEvent dropped;
    dropped.kind = ShellEventKind::FileDropped;
    dropped.path = std::string(THEATRE_TEST_DATA) + "/golden/title.trace";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(theatre.TakePass(app, router, &dropped));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("drelk: not a run: "), std::string::npos);
    EXPECT_FALSE(theatre.IsOpen());
    EXPECT_EQ(SaveGameSnapshot(app), game);

    dropped.path = std::string(THEATRE_TEST_DATA) + "/scripts/golden_crash_restart.txt";
    EXPECT_TRUE(theatre.TakePass(app, router, &dropped));
    ASSERT_TRUE(theatre.IsOpen());
    EXPECT_FALSE(theatre.Paused());
    for (uint32_t key : {VK_CODE_UP, 0u, 0u, VK_CODE_END, VK_CODE_HOME}) {
        Pass(key);
    }
    Pass(VK_CODE_ESCAPE);
    EXPECT_FALSE(theatre.IsOpen());
    EXPECT_EQ(SaveGameSnapshot(app), game);
    EXPECT_FALSE(theatre.TakePass(app, router, nullptr)) << "the game has its passes back";
}

// The observer of a run, keeping it as the game would.
class KeptRun final : public RunObserver {
public:
    void KeyReached(uint32_t virtualKey, bool down) override { recorder.KeyReached(virtualKey, down); }
    void FrameRan(const Engine&) override { recorder.FrameRan(); }
    void ScreenshotAsked(const Engine&) override {}
    void RunRestarted(int32_t score, int32_t height) override
    {
        recorder = KeyRecorder();
        startBest = {score, height};
    }

    KeyRecorder recorder;
    std::pair<int32_t, int32_t> startBest{-1, -1};
};

// T after frame N: the kept run is the watched one through N, then the
// player's keys; its replay gives the frames watched and the frames played.
TEST_F(TheatreTest, ATakeOverIsKeptAsARunThatReplaysWhatWasSeenAndPlayed)
{
    KeptRun kept;
    Theatre watching(&kept, LoadRunFrom, nullptr, true);
    EventRouter keptRouter(*app.input, &kept);
    RecordedRun run = LoadTestRun("play_10min.txt");
    run.header.present = run.header.hasStartBest = true;
    run.header.startBestScore = 30;
    run.header.startBestHeight = 12;
    // A frame where the watched run holds thrust and a turn.
    constexpr int32_t TAKE_OVER_AFTER = 4002;
    const std::vector<std::string> reference = ReferenceTrace(run, TAKE_OVER_AFTER + 1);
    watching.Open(app, run, TAKE_OVER_AFTER);
    ASSERT_FALSE(watching.Playback()->KeysHeldAfter(TAKE_OVER_AFTER).empty());
    ShellEvent takeOver;
    takeOver.kind = ShellEventKind::KeyDown;
    takeOver.virtualKey = VK_CODE_A + ('T' - 'A');
    EXPECT_TRUE(watching.TakePass(app, keptRouter, &takeOver));
    EXPECT_FALSE(watching.IsOpen());
    EXPECT_EQ(kept.startBest, std::make_pair(30, 12));
    EXPECT_EQ(kept.recorder.FramesRun(), TAKE_OVER_AFTER + 1);

    // The player plays on: thrust, a turn, and a hundred frames.
    std::vector<std::string> played;
    for (int32_t frame = TAKE_OVER_AFTER + 1; frame <= TAKE_OVER_AFTER + 100; ++frame) {
        if (frame == TAKE_OVER_AFTER + 10 || frame == TAKE_OVER_AFTER + 40) {
            ShellEvent key;
            key.kind = frame == TAKE_OVER_AFTER + 10 ? ShellEventKind::KeyDown : ShellEventKind::KeyUp;
            key.virtualKey = VK_CODE_0 + 1;
            keptRouter.Route(key);
        }
        EXPECT_FALSE(watching.TakePass(app, keptRouter, nullptr));
        GameFrame();
        kept.FrameRan(app);
        played.push_back(TraceLine(frame, ScreenGetBuffer(app.screen)));
    }

    RecordedRun keptRun;
    keptRun.header = run.header;
    ScriptError error;
    ASSERT_TRUE(ParseInputScript(kept.recorder.ScriptText("kept"), keptRun.events, error)) << error.message;
    const std::vector<std::string> replayed = ReferenceTrace(keptRun, TAKE_OVER_AFTER + 101);
    for (int32_t frame = 0; frame <= TAKE_OVER_AFTER; ++frame) {
        ASSERT_EQ(replayed[static_cast<size_t>(frame)], reference[static_cast<size_t>(frame)]) << "frame " << frame;
    }
    for (size_t i = 0; i < played.size(); ++i) {
        ASSERT_EQ(replayed[TAKE_OVER_AFTER + 1 + i], played[i]) << "played frame " << TAKE_OVER_AFTER + 1 + i;
    }
    EXPECT_NE(played.back().find(" mode=3 "), std::string::npos);
}

// The recording of a taken-over run starts afresh and carries the watched
// run's best score at the start, so the replay starts from it too.
TEST_F(TheatreTest, ATakenOverRecordingStartsAfreshFromTheWatchedRunsBest)
{
    TempDirectory folder;
    struct Case {
        int32_t score;
        int32_t height;
        bool header;
    };
    for (const Case& best : {Case{445, 205, true}, Case{0, 0, false}}) {
        const std::string path = folder.SystemPath("taken-" + std::to_string(best.score) + ".txt").string();
        RunCapture capture(path);
        capture.KeyReached(VK_CODE_ESCAPE, true);  // the run before the take-over: dropped
        capture.FrameRan(app);
        capture.RunRestarted(best.score, best.height);
        capture.FrameRan(app);
        capture.KeyReached(VK_CODE_0 + 1, true);
        capture.FrameRan(app);
        ASSERT_TRUE(capture.Finish());

        RecordedRun kept;
        std::string error;
        ASSERT_TRUE(LoadRun(path, kept, error)) << error;
        EXPECT_EQ(kept.header.hasStartBest, best.header) << best.score;
        EXPECT_EQ(kept.header.startBestScore, best.score);
        EXPECT_EQ(kept.header.startBestHeight, best.height);
        EXPECT_EQ(kept.events, (std::vector<ScriptEvent>{{1, true, VK_CODE_0 + 1}})) << best.score;
    }
}

}  // namespace
