// Golden traces: the committed scripts still play frame for frame as they did
// when their traces were recorded (tests/golden/README.md says how).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/drelk-replay/event_source.h"
#include "capture/input_script.h"
#include "tools/drelk-replay/tests/replay_test_support.h"
#include "tools/drelk-replay/trace_compare.h"

namespace {

TEST(GoldenTraces, ScriptsReplayAsRecorded)
{
    const std::string tests = std::string(REPLAY_TEST_DATA);
    for (const char* name : {"title", "start_quit", "crash_restart"}) {
        std::vector<ScriptEvent> script;
        std::string error;
        ASSERT_TRUE(LoadInputScript(tests + "/scripts/golden_" + name + ".txt", script, error)) << error;
        const std::string expected = replay_test::ReadFile(tests + "/golden/" + name + ".trace");
        ASSERT_FALSE(expected.empty()) << name;
        // One trace line per frame: replay as many frames as were recorded.
        const auto frames = static_cast<int32_t>(std::count(expected.begin(), expected.end(), '\n'));
        ScriptEventSource source(script);
        EXPECT_EQ(FirstTraceDifference(expected, replay_test::TraceOf(source, frames)), "") << name;
    }
}

}  // namespace
