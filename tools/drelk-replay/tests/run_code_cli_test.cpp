// The tool's run codes: the code it prints for a script, given back as
// --input (alone or inside a link), replays to the script's own trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "tests/temp_directory.h"
#include "tools/drelk-replay/tests/replay_test_support.h"
#include "tools/drelk-replay/trace_compare.h"

namespace {

// What the tool prints on standard output for the arguments.
std::string ToolOutput(const std::string& args)
{
    std::string command = "'" REPLAY_TOOL "' " + args;
    std::FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (!pipe) {
        return "";
    }
    std::string text = replay_test::ReadRest(pipe);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return text;
}

TEST(RunCodeCli, ACodeAndItsLinkReplayAsTheirScript)
{
    const std::string scripts = std::string(REPLAY_TEST_DATA) + "/scripts/";
    // The long script's code is the compressed kind; its first 3,000 frames
    // are enough to tell a wrong event.
    const std::pair<const char*, std::string> cases[] = {
        {"golden_title.txt", ""},
        {"golden_start_quit.txt", ""},
        {"golden_crash_restart.txt", ""},
        {"play_10min.txt", " --frames 3000"},
    };
    for (const auto& [name, frames] : cases) {
        SCOPED_TRACE(name);
        const std::string script = scripts + name;
        std::string code = ToolOutput("--run-code '" + script + "'");
        ASSERT_FALSE(code.empty());
        ASSERT_EQ(code.back(), '\n');
        code.pop_back();
        ASSERT_EQ(code.find_first_not_of("0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_"),
                  std::string::npos)
            << code;
        std::string expected = ToolOutput("--input '" + script + "' --trace -" + frames);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(FirstTraceDifference(expected, ToolOutput("--input " + code + " --trace -" + frames)), "");
        std::string link = "'http://localhost:8000/index.html#run=" + code + "&at=3'";
        EXPECT_EQ(FirstTraceDifference(expected, ToolOutput("--input " + link + " --trace -" + frames)), "");
    }
}

}  // namespace
