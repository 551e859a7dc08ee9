// The hall of fame through the real program and loop on the headless
// platform: scripted games kept in a private store in the right order, the
// title's best on the next start, each entry proved by the replay tool in a
// process of its own, tampered entries not proved, and two programs keeping
// their games at the same moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/keep/hall_store.h"
#include "app/keep/run_verifier.h"
#include "app/program.h"
#include "app/user_files.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "game/game_app.h"
#include "game/game_state.h"

namespace {

namespace fs = std::filesystem;

// Key events by loop pass: one event at most per pass, as a window system
// gives them; the game's quit request comes back as the quit event.
class ScriptedEvents final : public ShellEventSource {
public:
    explicit ScriptedEvents(std::map<int32_t, ShellEvent> events) : events(std::move(events)) {}
    bool TakeEvent(ShellEvent& event) override
    {
        if (HeadlessQuitPosted()) {
            event.kind = ShellEventKind::Quit;
            event.exitCode = HeadlessQuitCode();
            return true;
        }
        const auto found = events.find(pass++);
        if (found == events.end()) {
            return false;
        }
        event = found->second;
        return true;
    }

private:
    std::map<int32_t, ShellEvent> events;
    int32_t pass = 0;
};

class Script {
public:
    Script& Key(int32_t pass, uint32_t virtualKey, bool down)
    {
        ShellEvent event;
        event.kind = down ? ShellEventKind::KeyDown : ShellEventKind::KeyUp;
        event.virtualKey = virtualKey;
        events[pass] = event;
        return *this;
    }
    Script& Press(int32_t pass, uint32_t virtualKey) { return Key(pass, virtualKey, true).Key(pass + 1, virtualKey, false); }
    // A game from the title: started at pass, thrust held for thrustPasses
    // (a longer climb scores more), a fall to the crash, and Escape leaving
    // game over. The next game may start 500 passes later.
    Script& Game(int32_t pass, int32_t thrustPasses)
    {
        return Press(pass, VK_CODE_ESCAPE)
            .Key(pass + 20, VK_CODE_0 + 1, true)
            .Key(pass + 20 + thrustPasses, VK_CODE_0 + 1, false)
            .Press(pass + 480, VK_CODE_ESCAPE);
    }
    Script& Quit(int32_t pass) { return Press(pass, VK_CODE_0 + 4); }
    std::map<int32_t, ShellEvent> events;
};

int32_t WindowWidth = 320;
int32_t WindowHeight = 240;
void* noHandle = nullptr;

// The program with the arguments, from a fresh start, its window the headless
// one, its events the script's.
int RunScripted(const std::vector<std::string>& args, const Script& script)
{
    GameStateRestart();
    HeadlessReset();
    return RunProgram(args, [&](RunObserver& observer, const WatchRequest*) {
        ScriptedEvents events(script.events);
        return RunApplication(new GameApp(WindowDesc{&noHandle, &noHandle, &noHandle, &WindowWidth, &WindowHeight}),
                              events, &observer);
    });
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class HallOfFameLoop : public testing::Test {
protected:
    void SetUp() override
    {
        store = fs::temp_directory_path() / ("drelk-hall-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(store);
        fs::create_directories(store);
        setenv("XDG_DATA_HOME", store.c_str(), 1);
    }
    void TearDown() override
    {
        if (!HasFailure()) {
            fs::remove_all(store);
        }
    }
    std::vector<HallEntry> Table() const { return BestEntries(LoadHallEntries(HallFolder())); }
    std::string PathOf(const HallEntry& entry) const { return PathInFolder(HallFolder(), entry.fileName); }

    fs::path store;
};

}  // namespace

TEST_F(HallOfFameLoop, GamesAreKeptInOrderProvedAndTheNextStartBeginsFromTheBest)
{
    const std::string recording = (store / "run.txt").string();
    ASSERT_EQ(RunScripted({"--name", "ada", "--record", recording},
                          Script().Game(10, 60).Game(510, 200).Game(1010, 120).Quit(1520)),
              0);
    // From 0 and 0 a recording is what it always was: a plain script.
    EXPECT_EQ(ReadFile(recording).rfind("# drelk ", 0), 0u);
    const std::vector<HallEntry> table = Table();
    ASSERT_EQ(table.size(), 3u);
    // The scripted climbs score 6, 19 and 15 (the replay tool's traces of the
    // same keys say so).
    EXPECT_EQ(table[0].run.header.game.score, 19);
    EXPECT_EQ(table[1].run.header.game.score, 15);
    EXPECT_EQ(table[2].run.header.game.score, 6);
    for (const HallEntry& entry : table) {
        EXPECT_EQ(entry.run.header.player, "ada");
        EXPECT_EQ(entry.run.header.startBestScore, 0);
        EXPECT_TRUE(ReplayProvesEntry(PathOf(entry))) << entry.fileName;
    }

    // The name is kept; the title starts from the best; a game of the second
    // program says so in its header and still replays to its score.
    ASSERT_EQ(RunScripted({"--record", recording}, Script().Game(10, 60).Quit(520)), 0);
    EXPECT_EQ(highScore, 19);
    EXPECT_EQ(ReadFile(recording).rfind("#! drelk-run: 1\n#! start-best: 19 ", 0), 0u) << ReadFile(recording);
    EXPECT_EQ(highScoreHeight, table[0].run.header.game.height);
    const std::vector<HallEntry> after = Table();
    ASSERT_EQ(after.size(), 4u);
    const RunHeader& latest = after[3].run.header;
    EXPECT_EQ(latest.player, "ada");
    EXPECT_EQ(latest.startBestScore, 19);
    EXPECT_EQ(latest.game.score, 6);
    EXPECT_TRUE(ReplayProvesEntry(PathOf(after[3])));

    testing::internal::CaptureStdout();
    ASSERT_EQ(RunProgram({"--scores"}, [](RunObserver&, const WatchRequest*) { return 1; }), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("\n   1     19"), std::string::npos) << printed;
    EXPECT_NE(printed.find("   4      6"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("not verified"), std::string::npos) << printed;
}

// Whatever is changed in an entry, its replay no longer proves it; the entry
// stays, shown as not verified. The game starts after a thousand frames of the
// title: the best reaches the game only through the title, which draws it
// into the cave where the fountain wears it away.
TEST_F(HallOfFameLoop, TamperedEntriesAreNotVerified)
{
    ASSERT_EQ(RunScripted({}, Script().Game(1000, 120).Quit(1510)), 0);
    const std::vector<HallEntry> table = Table();
    ASSERT_EQ(table.size(), 1u);
    const std::string path = PathOf(table[0]);
    const std::string original = ReadFile(path);
    ASSERT_TRUE(ReplayProvesEntry(path));

    const RunGame& game = table[0].run.header.game;
    const std::string gameLine = "#! game: " + std::to_string(game.startFrame) + " " + std::to_string(game.endFrame) +
                                 " " + std::to_string(game.score) + " " + std::to_string(game.height);
    struct Change {
        const char* what;
        std::string from;
        std::string to;
    };
    const Change changes[] = {
        {"score", gameLine, "#! game: " + std::to_string(game.startFrame) + " " + std::to_string(game.endFrame) + " " +
                                std::to_string(game.score + 1) + " " + std::to_string(game.height)},
        {"key event", "\n1140 up 1\n", "\n1100 up 1\n"},
        {"starting best", "#! start-best: 0 0", "#! start-best: 445 205"},
    };
    for (const Change& change : changes) {
        const size_t at = original.find(change.from);
        ASSERT_NE(at, std::string::npos) << change.what << " not found in:\n" << original;
        std::string tampered = original;
        tampered.replace(at, change.from.size(), change.to);
        WriteFile(path, tampered);
        EXPECT_FALSE(ReplayProvesEntry(path)) << change.what;
        std::map<std::string, bool> verdicts;
        const HallTable shown = ReadHallTable(HallFolder(), verdicts);
        ASSERT_EQ(shown.entries.size(), 1u) << change.what;
        EXPECT_NE(FormatHallTable(shown).find("not verified"), std::string::npos) << change.what;
    }
}

// Files the program did not write whole are skipped; the program goes on.
TEST_F(HallOfFameLoop, DamagedAndForeignFilesAreSkipped)
{
    ASSERT_EQ(RunScripted({}, Script().Game(10, 120).Quit(520)), 0);
    const std::string entry = ReadFile(PathOf(Table().at(0)));
    WriteFile(PathInFolder(HallFolder(), "truncated.run"), entry.substr(0, entry.size() / 2 - 7));
    WriteFile(PathInFolder(HallFolder(), "binary.run"), std::string("\x89PNG\r\n\x1a\n\0\0\xff#! game", 18));
    WriteFile(PathInFolder(HallFolder(), "notes.txt"), entry);
    fs::create_directory(PathInFolder(HallFolder(), "folder.run"));

    ASSERT_EQ(RunScripted({}, Script().Game(10, 60).Quit(520)), 0);
    const std::vector<HallEntry> table = Table();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].run.header.game.score, 21);
    EXPECT_EQ(table[1].run.header.game.score, 6);
    EXPECT_TRUE(fs::exists(PathInFolder(HallFolder(), "binary.run")));
}

// Quitting while game over shows keeps the game, ended as if the player had
// left the screen; a game in flight at the quit is not kept.
TEST_F(HallOfFameLoop, AGameOverShowingAtTheQuitIsKept)
{
    ASSERT_EQ(RunScripted({}, Script().Press(10, VK_CODE_ESCAPE).Key(30, VK_CODE_0 + 1, true).Quit(480)), 0);
    std::vector<HallEntry> table = Table();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].run.header.game.score, 30);
    EXPECT_TRUE(ReplayProvesEntry(PathOf(table[0])));

    ASSERT_EQ(RunScripted({}, Script().Press(10, VK_CODE_ESCAPE).Key(30, VK_CODE_0 + 1, true).Quit(200)), 0);
    EXPECT_EQ(Table().size(), 1u);
}

// Two programs ending games in the same second both keep them.
TEST_F(HallOfFameLoop, TwoProgramsAtOnceLoseNoEntry)
{
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            _exit(RunScripted({}, Script().Game(10, 120).Quit(520)));
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<HallEntry> table = Table();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_NE(table[0].fileName, table[1].fileName);
    EXPECT_EQ(table[0].run.events, table[1].run.events);
}

// A store that cannot be written costs one line, however many games rank; the
// game goes on to its end.
TEST_F(HallOfFameLoop, AnUnwritableStoreCostsOneLine)
{
    setenv("XDG_DATA_HOME", "/proc/drelk-test", 1);
    testing::internal::CaptureStderr();
    const int exitCode = RunScripted({}, Script().Game(10, 120).Game(510, 60).Quit(1020));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(said.rfind("drelk: the game is not kept in the hall of fame: /proc/drelk-test", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
