// Input scripts: key names, good and bad scripts, and the file loader.
#include "tools/drelk-replay/input_script.h"

#include <gtest/gtest.h>

#include "tests/temp_directory.h"

namespace {

// Tests script reading from the smallest piece up: single key names, then whole scripts held in
// memory, then files on disk. The first two levels run through tables of cases and print the input
// when one fails. Good scripts must give an exact event list, bad ones an exact line number and
// message. The file tests check that LoadInputScript puts the path, and the line where there is
// one, in front of the problem.
TEST(VirtualKeyFromName, NamesEveryKeyOfTheTable)
{
    struct Case {
        const char* name;
        int32_t code;
    };
    // The result is a key code, or -1 for an unknown name. Lower-case letters give the code of
    // their capital ('a' is 65), digits their character code ('0' is 48), and numpad digits count
    // up from 96, so numpad9 is 105.
    const Case cases[] = {
        {"left", 37},     {"up", 38},       {"right", 39},     {"down", 40},
        {"space", 32},    {"escape", 27},   {"return", 13},    {"multiply", 106},
        {"subtract", 109}, {"0", 48},       {"9", 57},         {"numpad0", 96},
        {"numpad9", 105}, {"a", 65},        {"z", 90},         {"m", 77},
        // Not names: upper case, partial words, out-of-range digits, function keys.
        {"A", -1},        {"Left", -1},     {"numpad", -1},    {"numpad10", -1},
        {"numpada", -1},  {"10", -1},       {"f1", -1},        {"", -1},
        {"esc", -1},      {"spacex", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromName(c.name), c.code) << "'" << c.name << "'";
    }
}

TEST(ParseInputScript, AcceptsGoodScripts)
{
    struct Case {
        const char* text;
        std::vector<ScriptEvent> events;
    };
    // An event lists frame, down and key code, so "10 down escape" becomes {10, true, 27}. The
    // last case uses the largest int32_t, the highest frame that still parses.
    const Case cases[] = {
        {"", {}},
        {"# only a comment\n\n   \n", {}},
        {"10 down escape\n11 up escape\n", {{10, true, 27}, {11, false, 27}}},
        // Several events on one frame keep their order; no final line end.
        {"0 down 1\n0 down left\n0 up 1", {{0, true, 49}, {0, true, 37}, {0, false, 49}}},
        // Blanks and tabs between and around words, Windows line ends, comments
        // that are indented, leading zeros.
        {"  5\tdown  numpad4 \r\n\t# note\r\n007 up z\r\n", {{5, true, 100}, {7, false, 90}}},
        {"2147483647 up subtract\n", {{2147483647, false, 109}}},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        ScriptError error;
        EXPECT_TRUE(ParseInputScript(c.text, events, error))
            << "script:\n" << c.text << "\nline " << error.line << ": " << error.message;
        // The comparison covers order too: on frame 0 the release of '1' must stay behind the
        // press of left.
        EXPECT_EQ(events, c.events) << "script:\n" << c.text;
    }
}

TEST(ParseInputScript, NamesTheLineAndTheProblemOfBadScripts)
{
    struct Case {
        // A std::string, not a char pointer, because one script contains a zero byte; its explicit
        // length of 11 keeps the text after that byte.
        std::string text;
        int32_t line;
        const char* problem;
    };
    const Case cases[] = {
        {"10 down", 1, "expected '<frame> <down|up> <key>'"},
        {"# start\n\n10", 3, "expected '<frame> <down|up> <key>'"},
        {"10 down escape now", 1, "unexpected 'now' after the key"},
        {"10 down escape # comment", 1, "unexpected '#' after the key"},
        {"ten down escape", 1, "frame 'ten' is not a decimal number"},
        {"-1 down escape", 1, "frame '-1' is not a decimal number"},
        {"+1 down escape", 1, "frame '+1' is not a decimal number"},
        {"2147483648 down escape", 1, "frame '2147483648' is too large"},
        {"99999999999999999999999 up a", 1, "frame '99999999999999999999999' is too large"},
        {"1 press escape", 1, "'press' is neither 'down' nor 'up'"},
        {"1 DOWN escape", 1, "'DOWN' is neither 'down' nor 'up'"},
        {"1 down esc", 1, "unknown key 'esc'"},
        {"1 down f1", 1, "unknown key 'f1'"},
        {"5 down a\n4 up a", 2, "frame 4 comes after frame 5; frames must not decrease"},
        // Bytes a terminal should not see are shown as '?', long words are cut.
        {std::string("1 down \x1b[2J\n"), 1, "unknown key '?[2J'"},
        {std::string("1 down a\0b\n", 11), 1, "unknown key 'a?b'"},
        {"1 down " + std::string(50, 'k'), 1,
         "unknown key 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...'"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        ScriptError error;
        EXPECT_FALSE(ParseInputScript(c.text, events, error)) << "script:\n" << c.text;
        EXPECT_EQ(error.line, c.line) << "script:\n" << c.text;
        EXPECT_EQ(error.message, c.problem) << "script:\n" << c.text;
    }
}

TEST(LoadInputScript, ReportsFileLineAndProblem)
{
    const TempDirectory folder;
    folder.Write("bad_script.txt", "# start a game\n10 down escape\n11 up escape\n12 down jump\n");
    const std::string path = folder.SystemPath("bad_script.txt").string();
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(LoadInputScript(path, events, error));
    EXPECT_EQ(error, path + ":4: unknown key 'jump'");

    const std::string missing = folder.SystemPath("no_such_script.txt").string();
    EXPECT_FALSE(LoadInputScript(missing, events, error));
    // No line number here, since no line was read. The message must replace the one left in error
    // by the load before, not follow it.
    EXPECT_EQ(error, missing + ": cannot open the script");

    // A directory: Linux opens it and fails the read, Windows fails the open.
    const std::string directory = folder.Root().string();
    EXPECT_FALSE(LoadInputScript(directory, events, error));
    EXPECT_TRUE(error == directory + ": cannot read the script" ||
                error == directory + ": cannot open the script")
        << error;
}

TEST(LoadInputScript, ReadsAGoodFile)
{
    const TempDirectory folder;
    folder.Write("good_script.txt", "10 down escape\n11 up escape\n");
    const std::string path = folder.SystemPath("good_script.txt").string();
    std::vector<ScriptEvent> events;
    std::string error;
    // Stops the test on failure, as the events are worth comparing only after a successful load.
    ASSERT_TRUE(LoadInputScript(path, events, error)) << error;
    // The same events that ParseInputScript gives for this text in the table of good scripts.
    EXPECT_EQ(events, (std::vector<ScriptEvent>{{10, true, 27}, {11, false, 27}}));
}

}  // namespace
