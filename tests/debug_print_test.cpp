// Debugger output: what reaches the debugger channel (standard error here), and
// the front ends' buffer limits.
#include "engine/runtime/debug_print.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

// Sends text through the narrow and wide debug print functions and checks what reaches standard
// error as one string, so order counts too. The two helpers turn their variable arguments into a
// va_list for the V variants. Wide text arrives as UTF-8.
int32_t CallDebugPrintV(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int32_t result = DebugPrintV(format, args);
    va_end(args);
    return result;
}

int32_t CallDebugPrintWideV(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int32_t result = DebugPrintWideV(format, args);
    va_end(args);
    return result;
}

TEST(DebugPrint, SendsFormattedTextCutToItsBuffer)
{
    // Two halves make 400 characters, more than either buffer takes: DebugPrint passes on 259 and
    // DebugPrintV 255, and the closing bar is lost.
    const std::string half(200, 'x');
    testing::internal::CaptureStderr();
    EXPECT_EQ(DebugPrint("time:%2d|", 7), 0);
    EXPECT_EQ(DebugPrint("%s%s|", half.c_str(), half.c_str()), 0);
    EXPECT_EQ(CallDebugPrintV("%s%s|", half.c_str(), half.c_str()), 0);
    EXPECT_EQ(DebugPutString("|text|"), 0);
    EXPECT_EQ(DebugPutChar('!'), 1);
    EXPECT_EQ(DebugPrintWide(u"%d\u20ac|", 5), 0);
    EXPECT_EQ(CallDebugPrintWideV(u"%S|", "wide"), 0);
    EXPECT_EQ(DebugPutStringWide(u"\u00e9"), 0);
    EXPECT_EQ(DebugPutCharWide(u'?'), 1);
    // %2d pads with a zero here, and %S in a wide format takes a narrow string.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "time:07|" + std::string(259, 'x') + std::string(255, 'x') +
                  "|text|!5\xe2\x82\xac|wide|\xc3\xa9?");
}

}  // namespace
