// Determinism across builds: this build's tool and the release build's tool
// write byte-identical traces for the committed scripts and a generated run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/temp_directory.h"
#include "tools/drelk-replay/tests/replay_test_support.h"
#include "tools/drelk-replay/trace_compare.h"

namespace {

// The trace a tool writes for the given arguments, run through the shell.
std::string ToolTrace(const std::string& tool, const std::string& args, const std::string& name)
{
    const TempDirectory folder;
    std::string path = folder.SystemPath(name + ".trace").string();
    std::string command = "'" + tool + "' " + args + " --trace '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return replay_test::ReadFile(path);
}

TEST(CrossBuild, ReleaseAndThisBuildTraceTheSame)
{
    const std::string release = RELEASE_REPLAY_TOOL;
    ASSERT_TRUE(std::ifstream(release).good())
        << "the release build's drelk-replay is missing at " << release
        << "; build the release preset first (make test does)";
    const std::string scripts = std::string(REPLAY_TEST_DATA) + "/scripts/";
    struct Run {
        const char* name;
        std::string args;
    };
    const Run runs[] = {
        {"title", "--input '" + scripts + "golden_title.txt'"},
        {"start_quit", "--input '" + scripts + "golden_start_quit.txt'"},
        {"crash_restart", "--input '" + scripts + "golden_crash_restart.txt'"},
        {"play_10min", "--input '" + scripts + "play_10min.txt' --frames 18000"},
        {"random", "--random-input 4242 --frames 6000"},
    };
    for (const Run& run : runs) {
        std::string expected = ToolTrace(release, run.args, std::string(run.name) + "_release");
        std::string actual = ToolTrace(REPLAY_TOOL, run.args, run.name);
        EXPECT_FALSE(expected.empty()) << run.name;
        EXPECT_EQ(FirstTraceDifference(expected, actual), "") << run.name;
    }
}

}  // namespace
