// The clock, sleep and quit request on the multimedia timer and the message queue.
#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "engine/platform/win32/windows_api.h"

TEST(Win32Clock, ReadsWholeMillisecondsAndSleepAdvancesIt)
{
    const int32_t before = GetTimeMicros();
    SleepMicros(30999);  // whole milliseconds: 30
    const int32_t after = GetTimeMicros();
    const int32_t elapsed = ClockDifference(after, before);
    EXPECT_GE(elapsed, 30000);
    EXPECT_EQ(elapsed % 1000, 0);  // milliseconds of the timer, times 1000
}

TEST(Win32Clock, NegativeSleepReturns)
{
    SleepMicros(-1000);  // would be an endless Sleep if passed on as it is
    SleepMicros(999);
}

TEST(Win32Clock, PostQuitPostsTheQuitMessageWithItsCode)
{
    PostQuit(7);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
}
