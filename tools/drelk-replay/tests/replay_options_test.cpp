// The replay tool's command line: good combinations and clear refusals.
#include "tools/drelk-replay/replay_options.h"

#include <gtest/gtest.h>

namespace {

// Feeds argument lists to ParseReplayOptions and checks either the options it fills in or the
// exact text of its refusal. Parse takes a vector so that a test can write the arguments as a
// braced list, which starts at the first option, without a program name. Accepted lists each get
// their own ReplayOptions, so fields that no argument touched show their defaults; refused lists
// sit in one table.
bool Parse(std::vector<std::string_view> args, ReplayOptions& options, std::string& error)
{
    return ParseReplayOptions(args, options, error);
}

TEST(ParseReplayOptions, ReadsEveryOption)
{
    ReplayOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--frames", "200000", "--random-input", "18446744073709551615", "--check",
                       "--png", "last.png", "--timedemo"},
                      options, error))
        << error;
    EXPECT_EQ(options.frames, 200000);
    EXPECT_TRUE(options.randomInput);
    // This is the largest 64-bit unsigned value, so the seed has to be read at full width and
    // unsigned. One more is refused in the table below.
    EXPECT_EQ(options.randomSeed, 18446744073709551615ull);
    EXPECT_TRUE(options.check);
    EXPECT_TRUE(options.timedemo);
    EXPECT_EQ(options.pngPath, "last.png");
    EXPECT_TRUE(options.tracePath.empty());

    ReplayOptions scripted;
    ASSERT_TRUE(Parse({"--input", "play.txt", "--trace", "-"}, scripted, error)) << error;
    // -1 means that no count was given. Zero can't mean that, because --frames accepts 0. Only an
    // input script makes the count optional.
    EXPECT_EQ(scripted.frames, -1);
    EXPECT_EQ(scripted.inputPath, "play.txt");
    EXPECT_EQ(scripted.tracePath, "-");
    EXPECT_FALSE(scripted.randomInput);
    EXPECT_FALSE(scripted.climbInput);
    EXPECT_FALSE(scripted.check);

    ReplayOptions climbing;
    ASSERT_TRUE(Parse({"--climb-input", "7", "--frames", "9"}, climbing, error)) << error;
    EXPECT_TRUE(climbing.climbInput);
    EXPECT_FALSE(climbing.randomInput);
    // The climbing input keeps its seed in the same field as the random input; the two flags tell
    // which of them was asked for.
    EXPECT_EQ(climbing.randomSeed, 7u);

    ReplayOptions coding;
    ASSERT_TRUE(Parse({"--run-code", "play.txt"}, coding, error)) << error;
    EXPECT_EQ(coding.runCodeSource, "play.txt");
    EXPECT_TRUE(coding.inputPath.empty());

    ReplayOptions help;
    // The unknown argument after --help does not turn the request for help into a refusal.
    ASSERT_TRUE(Parse({"--help", "--bogus"}, help, error));
    EXPECT_TRUE(help.help);
}

TEST(ParseReplayOptions, RefusesBadArguments)
{
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // The numeric cases sit on the edges: 2147483648 and 18446744073709551616 are each one above
    // the largest value of their type and must be refused, not wrapped round. 12k must not pass as
    // 12. An empty value counts as a missing one, even with another option after it.
    const Case cases[] = {
        {{}, "say how many frames to run with --frames N (or give an --input script)"},
        {{"--random-input", "1"}, "say how many frames to run with --frames N (or give an --input script)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "", "--check"}, "--frames needs a value"},
        {{"--frames", "-5"}, "--frames needs a whole number from 0 to 2147483647, not '-5'"},
        {{"--frames", "2147483648"}, "--frames needs a whole number from 0 to 2147483647, not '2147483648'"},
        {{"--frames", "12k"}, "--frames needs a whole number from 0 to 2147483647, not '12k'"},
        {{"--frames", "1", "--random-input", "18446744073709551616"},
         "--random-input needs a whole number from 0 to 18446744073709551615, not "
         "'18446744073709551616'"},
        {{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"--input", "a.txt", "--random-input", "3"}, "--input, --random-input and --climb-input cannot be combined"},
        {{"--random-input", "3", "--climb-input", "3", "--frames", "1"},
         "--input, --random-input and --climb-input cannot be combined"},
        {{"--frames", "1", "--climb-input", "x"},
         "--climb-input needs a whole number from 0 to 18446744073709551615, not 'x'"},
        {{"--input", "a.txt", "--timedemo", "--trace", "t.txt"},
         "--timedemo measures the game without the trace; drop --trace"},
        {{"--frames=10"}, "unknown argument '--frames=10' (see --help)"},
        {{"--input", "a.txt", "b.txt"}, "unknown argument 'b.txt' (see --help)"},
        // Control characters are shown escaped: the message stays one line.
        {{"--i\nput\t\x1b"}, "unknown argument '--i\\nput\\t\\x1b' (see --help)"},
        {{"--run-code", "a.txt", "--frames", "5"}, "--run-code prints a code and runs nothing: it takes no other option"},
        {{"--input", "a.txt", "--run-code", "a.txt"}, "--run-code prints a code and runs nothing: it takes no other option"},
        {{"--run-code"}, "--run-code needs a value"},
        {{"--frames", "1\r\n"}, "--frames needs a whole number from 0 to 2147483647, not '1\\x0d\\n'"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so that nothing an earlier list set can cause or hide a
        // refusal here.
        ReplayOptions options;
        std::string error;
        std::string shown;
        for (std::string_view arg : c.args) {
            shown.append(" ").append(arg);
        }
        EXPECT_FALSE(Parse(c.args, options, error)) << "arguments:" << shown;
        // The whole message is compared, so a change of wording in the parser needs the same
        // change in the table.
        EXPECT_EQ(error, c.error) << "arguments:" << shown;
    }
}

}  // namespace
