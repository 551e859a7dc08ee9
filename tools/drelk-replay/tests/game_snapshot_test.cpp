// Saved states of the game: random seeks forward and back over scripts and
// generated runs, each frame after a seek the straight replay's frame.
#include "game/game_snapshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "capture/input_script.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "game/game_app.h"
#include "game/game_state.h"
#include "tools/drelk-replay/climb_input.h"
#include "tools/drelk-replay/event_source.h"
#include "tools/drelk-replay/frame_trace.h"
#include "tools/drelk-replay/random_input.h"
#include "tools/drelk-replay/tests/replay_test_support.h"
#include "tools/drelk-replay/trace_capture.h"

namespace {

int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
const WindowDesc HEADLESS_WINDOW{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

using FrameEvents = std::vector<std::vector<ScriptEvent>>;

// The game on the headless engine, stepped the way the replay tool steps it,
// whose state can be saved and put back at any frame.
class SeekableGame {
public:
    SeekableGame()
    {
        EXPECT_EQ(app.Init(), 0);
        app.Launch();
    }
    ~SeekableGame() { app.Stop(); }

    void RunFrame(const std::vector<ScriptEvent>& events)
    {
        for (const ScriptEvent& event : events) {
            const int32_t slot = KeyToSlot(event.virtualKey);
            event.down ? app.input->KeyDown(slot) : app.input->KeyUp(slot);
        }
        HeadlessAdvanceTime(app.framePeriod);
        app.RunFrame();
    }
    std::string TraceLine(int32_t frame)
    {
        return FormatTraceLine(CaptureTraceFields(frame, ScreenGetBuffer(app.screen), app.width * app.height));
    }
    std::vector<uint8_t> Save() const { return SaveGameSnapshot(app); }
    // The headless clock is the platform's, not the game's: it goes back to
    // where the restored engine last read it.
    bool Restore(const std::vector<uint8_t>& state)
    {
        if (!RestoreGameSnapshot(state, app)) {
            return false;
        }
        HeadlessSetTime(app.lastTime);
        return true;
    }

private:
    // Program start: the state and the clock reset before the engine reads it.
    bool restarted = (GameStateRestart(), HeadlessReset(), true);
    GameApp app{HEADLESS_WINDOW};
};

// Keeps the events a source hands out while a replay runs: the climbing pilot
// reads the game, so its events exist only beside the game they fly.
class KeptEvents final : public EventSource {
public:
    explicit KeptEvents(EventSource& source) : source(source) {}
    void EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events) override
    {
        source.EventsForFrame(frame, events);
        kept.push_back(events);
    }
    FrameEvents kept;

private:
    EventSource& source;
};

FrameEvents EventsOfScript(const std::string& name, int32_t frames)
{
    std::vector<ScriptEvent> script;
    std::string error;
    EXPECT_TRUE(LoadInputScript(std::string(REPLAY_TEST_DATA) + "/scripts/" + name, script, error)) << error;
    ScriptEventSource source(script);
    FrameEvents all(static_cast<size_t>(frames));
    for (int32_t frame = 0; frame < frames; ++frame) {
        source.EventsForFrame(frame, all[static_cast<size_t>(frame)]);
    }
    return all;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

struct SeekCase {
    const char* name;
    const char* script;  // under tests/, or null for a generator
    bool climb;          // the climbing pilot, else random input
    int32_t frames;
};

std::unique_ptr<EventSource> SourceOf(const SeekCase& seekCase, std::vector<ScriptEvent>& script)
{
    if (seekCase.script) {
        std::string error;
        EXPECT_TRUE(LoadInputScript(std::string(REPLAY_TEST_DATA) + "/" + seekCase.script, script, error)) << error;
        return std::make_unique<ScriptEventSource>(script);
    }
    if (seekCase.climb) {
        return std::make_unique<ClimbInput>(20261216);
    }
    return std::make_unique<RandomInput>(7);
}

class SnapshotSeeks : public ::testing::TestWithParam<SeekCase> {};

// States are saved before every CHECKPOINT-th frame of a straight run. Each
// seek restores one of them, chosen at random, and runs one to three spans on:
// every frame's trace line (the frame buffer's hash included) must be the
// straight replay's, and the whole state at the span's end the straight
// run's saved state there, byte for byte, variables the trace omits included.
TEST_P(SnapshotSeeks, EveryFrameAfterASeekIsTheStraightReplaysFrame)
{
    constexpr int32_t CHECKPOINT = 50;
    const SeekCase& seekCase = GetParam();
    std::vector<ScriptEvent> script;
    std::unique_ptr<EventSource> source = SourceOf(seekCase, script);
    KeptEvents keptEvents(*source);
    const std::vector<std::string> reference = Lines(replay_test::TraceOf(keptEvents, seekCase.frames));
    ASSERT_EQ(reference.size(), static_cast<size_t>(seekCase.frames));
    const FrameEvents& events = keptEvents.kept;

    SeekableGame game;
    std::map<int32_t, std::vector<uint8_t>> saved;
    for (int32_t frame = 0; frame < seekCase.frames; ++frame) {
        if (frame % CHECKPOINT == 0) {
            saved[frame] = game.Save();
        }
        game.RunFrame(events[static_cast<size_t>(frame)]);
        ASSERT_EQ(game.TraceLine(frame), reference[static_cast<size_t>(frame)]) << "straight run, frame " << frame;
    }

    std::mt19937 random(static_cast<uint32_t>(seekCase.frames));
    const int32_t seeks = std::min<int32_t>(200, static_cast<int32_t>(saved.size()) * 2);
    for (int32_t seek = 0; seek < seeks; ++seek) {
        const int32_t start = CHECKPOINT * static_cast<int32_t>(random() % saved.size());
        const int32_t end = std::min(seekCase.frames, start + CHECKPOINT * static_cast<int32_t>(1 + random() % 3));
        ASSERT_TRUE(game.Restore(saved[start])) << "seek " << seek << " to frame " << start;
        for (int32_t frame = start; frame < end; ++frame) {
            game.RunFrame(events[static_cast<size_t>(frame)]);
            ASSERT_EQ(game.TraceLine(frame), reference[static_cast<size_t>(frame)])
                << "seek " << seek << " from frame " << start;
        }
        if (saved.count(end)) {
            ASSERT_EQ(game.Save(), saved[end]) << "whole state before frame " << end << ", seek " << seek;
        }
    }
}

// The project's scripts in full (the ten minutes of play as far as its fourth
// game), random input through every mode, and the climbing pilot past height
// 300, where the cave holds the most grains and barriers.
INSTANTIATE_TEST_SUITE_P(Runs, SnapshotSeeks,
                         ::testing::Values(SeekCase{"title", "scripts/golden_title.txt", false, 300},
                                           SeekCase{"crash_restart", "scripts/golden_crash_restart.txt", false, 1400},
                                           SeekCase{"start_quit", "scripts/golden_start_quit.txt", false, 102},
                                           SeekCase{"play", "scripts/play_10min.txt", false, 6000},
                                           SeekCase{"random", nullptr, false, 6000},
                                           SeekCase{"climb", nullptr, true, 14000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes that are not a whole saved state, or whose pointers would leave their
// arrays, are refused and leave the game as it was.
TEST(SnapshotRestore, RefusesBytesThatAreNotAState)
{
    SeekableGame game;
    for (int32_t frame = 0; frame < 200; ++frame) {
        game.RunFrame({});
    }
    ASSERT_GT(grainCount, 2) << "the title's fountain has grains by now";
    const std::vector<uint8_t> good = game.Save();

    struct Damage {
        const char* what;
        void (*damage)();
    };
    const Damage damages[] = {
        {"a loop in the live list", [] { liveGrains->next->next = liveGrains; }},
        {"a grain count the live list does not have", [] { ++grainCount; }},
        {"a grain outside the playfield", [] { liveGrains->cell = PLAYFIELD_CELLS; }},
        {"a text target inside a playfield row", [] { textTarget = playfield + 5; }},
        {"an unknown mode", [] { gameMode = MODE_PAUSED + 1; }},
        {"a rock colour past the cycle", [] { rockColorIndex = ROCK_CYCLE_LAST_INDEX + 1; }},
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> bad;
    for (const Damage& damage : damages) {
        ASSERT_TRUE(game.Restore(good));
        damage.damage();
        bad.emplace_back(damage.what, game.Save());
    }
    bad.emplace_back("nothing", std::vector<uint8_t>{});
    bad.emplace_back("one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1));
    bad.emplace_back("one byte more", good);
    bad.back().second.push_back(0);
    bad.emplace_back("another layout's mark", good);
    bad.back().second[0] ^= 1;
    bad.emplace_back("another version", good);
    bad.back().second[4] += 1;

    ASSERT_TRUE(game.Restore(good));
    for (const auto& [what, bytes] : bad) {
        EXPECT_FALSE(game.Restore(bytes)) << what;
        EXPECT_EQ(game.Save(), good) << what << " changed the game";
    }
}

// A state travels between processes as bytes: one run of the test program
// saves the ten minutes of play before frame 6,000, a game in flight, with the
// straight frames after it; another restores it and must make the same frames.
constexpr int32_t TRAVEL_FRAME = 6000;
constexpr int32_t TRAVEL_FRAMES_AFTER = 300;

std::string TravelPath()
{
    const char* path = std::getenv("DRELK_SNAPSHOT_FILE");
    return path ? path : "";
}

TEST(SnapshotTravel, DISABLED_SaveInThisProcess)
{
    ASSERT_FALSE(TravelPath().empty()) << "DRELK_SNAPSHOT_FILE names the file";
    const FrameEvents events = EventsOfScript("play_10min.txt", TRAVEL_FRAME + TRAVEL_FRAMES_AFTER);
    SeekableGame game;
    for (int32_t frame = 0; frame < TRAVEL_FRAME; ++frame) {
        game.RunFrame(events[static_cast<size_t>(frame)]);
    }
    const std::vector<uint8_t> state = game.Save();
    std::string after;
    for (int32_t frame = TRAVEL_FRAME; frame < TRAVEL_FRAME + TRAVEL_FRAMES_AFTER; ++frame) {
        game.RunFrame(events[static_cast<size_t>(frame)]);
        after += game.TraceLine(frame);
    }
    std::FILE* file = std::fopen(TravelPath().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const uint32_t size = static_cast<uint32_t>(state.size());
    std::fwrite(&size, sizeof size, 1, file);
    std::fwrite(state.data(), 1, state.size(), file);
    std::fwrite(after.data(), 1, after.size(), file);
    ASSERT_EQ(std::fclose(file), 0);
}

TEST(SnapshotTravel, DISABLED_RestoreInAnotherProcess)
{
    const std::string saved = replay_test::ReadFile(TravelPath());
    ASSERT_GT(saved.size(), sizeof(uint32_t));
    uint32_t size = 0;
    std::memcpy(&size, saved.data(), sizeof size);
    ASSERT_LE(size, saved.size() - sizeof size);
    const std::vector<uint8_t> state(saved.begin() + sizeof size, saved.begin() + sizeof size + size);
    const std::string expected = saved.substr(sizeof size + size);

    const FrameEvents events = EventsOfScript("play_10min.txt", TRAVEL_FRAME + TRAVEL_FRAMES_AFTER);
    SeekableGame game;  // at the title of program start, far from the saved game
    ASSERT_TRUE(game.Restore(state));
    std::string after;
    for (int32_t frame = TRAVEL_FRAME; frame < TRAVEL_FRAME + TRAVEL_FRAMES_AFTER; ++frame) {
        game.RunFrame(events[static_cast<size_t>(frame)]);
        after += game.TraceLine(frame);
    }
    EXPECT_EQ(after, expected);
    EXPECT_NE(expected.find("mode=3"), std::string::npos) << "the saved game is in play";
}

}  // namespace
