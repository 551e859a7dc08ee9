// The games of a run and their verification, played without pictures.
#include "replay/run_playback.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "replay/game_watch.h"
#include "tools/drelk-replay/frame_trace.h"
#include "tools/drelk-replay/random_input.h"
#include "tools/drelk-replay/tests/replay_test_support.h"
#include "tools/drelk-replay/trace_capture.h"

namespace {

// Checks run playback against a recorded script and its stored trace. GamesOfTrace works out the
// expected games from the trace text, so PlayRun is measured against something other than its own
// result. The other tests compare states as formatted trace lines, which Field and WithoutPicture
// take apart, or hand VerifyRun a header filled from a real playback and then altered. The
// captured state lies outside the session object, so the sessions being compared run one after the
// other.
const std::string DATA = std::string(REPLAY_TEST_DATA) + "/";

// A failed load is recorded as a test failure but does not stop the test, which goes on with
// whatever LoadRun left in run.
RecordedRun LoadTestRun(const std::string& name)
{
    RecordedRun run;
    std::string error;
    EXPECT_TRUE(LoadRun(DATA + name, run, error)) << error;
    return run;
}

// The blank before the name and the equals sign after it make the match exact: " high=" does not
// match inside " highh=205". The first field of a line has no blank before it, so callers put one
// in front of the line to read "frame". The 2 skips the blank and the equals sign, and stoi stops
// at the blank after the number.
int32_t Field(const std::string& line, const std::string& name)
{
    const size_t at = line.find(" " + name + "=");
    EXPECT_NE(at, std::string::npos) << name;
    return std::stoi(line.substr(at + name.size() + 2));
}

// The games as the header's definition reads them off a trace: a game starts
// on a line with mode=2 and ends on the first later line with mode=0 or 1.
std::vector<RunGame> GamesOfTrace(const std::string& trace)
{
    std::vector<RunGame> games;
    std::istringstream lines(trace);
    std::string line;
    bool inFlight = false;
    RunGame game;
    while (std::getline(lines, line)) {
        const int32_t mode = Field(line, "mode");
        // Further lines with mode=2 do not restart a game in flight, and mode=3 neither starts nor
        // ends one. Modes 1, 2, 2, 3, 0 on frames 0 to 4 give one game from frame 1 to frame 4. A
        // game still in flight on the last line is not added.
        if (!inFlight && mode == 2) {
            inFlight = true;
            game.startFrame = Field(" " + line, "frame");
        } else if (inFlight && (mode == 0 || mode == 1)) {
            inFlight = false;
            game.endFrame = Field(" " + line, "frame");
            game.score = Field(line, "score");
            game.height = Field(line, "height");
            games.push_back(game);
        }
    }
    return games;
}

std::string WithoutPicture(const std::string& traceLine)
{
    // A line without a picture hash comes back whole, because find then gives npos and substr
    // takes everything.
    return traceLine.substr(0, traceLine.find(" fb="));
}

TEST(RunPlayback, FindsTheGamesTheGoldenTraceShows)
{
    const RecordedRun run = LoadTestRun("scripts/golden_crash_restart.txt");
    const std::vector<RunGame> expected = GamesOfTrace(replay_test::ReadFile(DATA + "golden/crash_restart.trace"));
    ASSERT_EQ(expected.size(), 2u);
    const RunPlayback playback = PlayRun(run, 420);
    EXPECT_EQ(playback.framesRun, 420);
    // Asserted rather than expected: the loop and the two checks after it index playback.games and
    // need both entries.
    ASSERT_EQ(playback.games.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(playback.games[i].game, expected[i]) << "game " << i;
    }
    EXPECT_FALSE(playback.games[0].abandoned);  // crashed, then left game over
    EXPECT_TRUE(playback.games[1].abandoned);
}

// Skipping the picture leaves every traced field of the game's state as a
// full frame leaves it, on a script and on generated input.
TEST(RunPlayback, TheStepWithoutPictureChangesTheStateAsAFullFrameDoes)
{
    const RecordedRun golden = LoadTestRun("scripts/golden_crash_restart.txt");
    ScriptEventSource script(golden.events);
    RandomInput random(7);
    EventSource* sources[] = {&script, &random};
    for (EventSource* source : sources) {
        // The events are drawn once and kept, so both sessions get identical input and no source
        // is asked twice for the same frame.
        std::vector<std::vector<ScriptEvent>> frames(3000);
        for (int32_t frame = 0; frame < 3000; ++frame) {
            source->EventsForFrame(frame, frames[frame]);
        }
        std::vector<std::string> full;
        {
            ReplaySession session;
            for (int32_t frame = 0; frame < 3000; ++frame) {
                session.RunFrame(frames[frame]);
                full.push_back(FormatTraceLine(CaptureTraceFields(frame, session.FrameBuffer(), 320 * 240)));
            }
        }
        // The full-frame session has ended with its block by now. CaptureTraceFields reads the
        // game's variables directly, so two sessions alive together would mix their states.
        ReplaySession session;
        for (int32_t frame = 0; frame < 3000; ++frame) {
            session.StepWithoutPicture(frames[frame]);
            const std::string line = FormatTraceLine(CaptureTraceFields(frame, session.FrameBuffer(), 320 * 240));
            ASSERT_EQ(WithoutPicture(line), WithoutPicture(full[frame])) << "frame " << frame;
        }
    }
}

RecordedRun KeptGoldenRun()
{
    RecordedRun run = LoadTestRun("scripts/golden_crash_restart.txt");
    run.header.present = true;
    run.header.hasGame = true;
    // The header gets the first game that playback really finds, so it is true by construction;
    // at(0) throws if the script yields no game.
    run.header.game = PlayRun(run, 420).games.at(0).game;
    return run;
}

TEST(RunPlayback, VerifiesATrueHeaderAndRefusesEveryTamperedOne)
{
    std::string why;
    const RecordedRun genuine = KeptGoldenRun();
    EXPECT_TRUE(VerifyRun(genuine, 100000, why)) << why;

    struct Tamper {
        const char* what;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*change)(RecordedRun&);
    };
    const Tamper tampers[] = {
        {"score", [](RecordedRun& run) { ++run.header.game.score; }},
        {"height", [](RecordedRun& run) { --run.header.game.height; }},
        {"end frame", [](RecordedRun& run) { ++run.header.game.endFrame; }},
        {"start frame", [](RecordedRun& run) { --run.header.game.startFrame; }},
        {"a key event", [](RecordedRun& run) { run.events[4].frame += 3; }},
    };
    for (const Tamper& tamper : tampers) {
        // Each case changes a fresh copy, so a refusal comes from that one change and not from an
        // earlier one.
        RecordedRun run = genuine;
        tamper.change(run);
        // Cleared so that a reason left by the previous case cannot satisfy the check that this
        // refusal gave one.
        why.clear();
        EXPECT_FALSE(VerifyRun(run, 100000, why)) << tamper.what;
        EXPECT_FALSE(why.empty()) << tamper.what;
    }
    RecordedRun unnamed = genuine;
    // The game's values stay in the header; with the flag off they must not be used, and the
    // reason has to say so.
    unnamed.header.hasGame = false;
    EXPECT_FALSE(VerifyRun(unnamed, 100000, why));
    EXPECT_EQ(why, "the run names no game");
    // The boundary of the frame limit: a limit equal to the game's end frame is already too small,
    // though the run itself is genuine.
    EXPECT_FALSE(VerifyRun(genuine, genuine.header.game.endFrame, why));
}

TEST(RunPlayback, StartsFromTheHeadersBest)
{
    RecordedRun run = LoadTestRun("scripts/golden_crash_restart.txt");
    run.header.present = true;
    run.header.hasStartBest = true;
    run.header.startBestScore = 445;
    run.header.startBestHeight = 205;
    ReplaySession session(445, 205);
    // One step without events is enough, since the best values are looked for in the trace of
    // frame 0.
    session.StepWithoutPicture({});
    const std::string line = FormatTraceLine(CaptureTraceFields(0, session.FrameBuffer(), 320 * 240));
    // The blanks at both ends make the numbers match whole, so a best of 4450 or a height of 2051
    // would not pass.
    EXPECT_NE(line.find(" high=445 highh=205 "), std::string::npos) << line;
}

}  // namespace
