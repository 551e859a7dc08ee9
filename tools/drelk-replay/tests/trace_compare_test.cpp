// Trace comparison: equal traces, and the first difference by frame and field.
#include "tools/drelk-replay/trace_compare.h"

#include <gtest/gtest.h>

namespace {

// Runs FirstTraceDifference over a table of trace pairs and compares the whole message, so its
// wording is fixed here too. The rows cover equal traces, a changed, added or missing field, a
// trace that ends early on either side, and differences in separators alone.
TEST(FirstTraceDifference, NamesTheFirstDifferingLineFrameAndField)
{
    const std::string a = "frame=0 mode=1 score=0\nframe=1 mode=1 score=0\nframe=2 mode=3 score=4\n";
    struct Case {
        std::string expected;
        std::string actual;
        const char* difference;
    };
    // In the last row the second blank makes an empty field, which is why the message says "got
    // nothing" although mode=1 follows. In the row before it just the final line end is missing,
    // so the line counts agree.
    const Case cases[] = {
        {a, a, ""},
        {"", "", ""},
        {a, "frame=0 mode=1 score=0\nframe=1 mode=2 score=9\nframe=2 mode=3 score=4\n",
         "line 2 (frame=1): expected mode=1, got mode=2"},
        {a, "frame=0 mode=1 score=0\nframe=1 mode=1 score=0\nframe=2 mode=3 score=4 x=1\n",
         "line 3 (frame=2): expected nothing, got x=1"},
        {a, "frame=0 mode=1 score=0\n", "the trace has 1 lines, expected 3"},
        {"frame=0 mode=1\n", a, "line 1 (frame=0): expected nothing, got score=0"},
        {"frame=0 mode=1\n", "frame=0 mode=1\nframe=1 mode=1\n", "the trace has 2 lines, expected 1"},
        {"frame=0 mode=1\n", "frame=0 mode=1", "the traces differ only in their line ends"},
        {"frame=0 mode=1\n", "frame=0  mode=1\n", "line 1 (frame=0): expected mode=1, got nothing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstTraceDifference(c.expected, c.actual), c.difference)
            << "expected:\n" << c.expected << "actual:\n" << c.actual;
    }
}

}  // namespace
