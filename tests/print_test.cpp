// Formatted output: the field rules (padding, width cut, prefixes), the working
// limits and the stream front ends; the shared cases run through the wide core.
#include "engine/runtime/print.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/runtime/file.h"
#include "tests/temp_directory.h"
#include "tests/widened.h"

namespace {

// Checks formatted output by comparing both the produced text and the returned count with fixed
// expectations. Number cases sit in one table that runs through the narrow and the wide core, the
// format and the expected text being widened for the second run. Conversions on which the cores
// differ, such as characters and text of the other width, get separate expectations. The stream
// tests write through a fixture's temporary folder and compare the raw bytes read back.
struct NumberCase {
    const char* format;
    int32_t a, b, c;
    std::string expected;
};

// Cases whose rules the narrow and the wide core share.
const NumberCase numberCases[] = {
    {"time:%2d height:%4d score:%6d", 7, 123, 4560, "time:07 height:0123 score:004560"},
    {"%2d", 100, 0, 0, "10"},
    {"%4d", -5, 0, 0, "00-5"},
    {"%6d", 0, 0, 0, "000000"},
    {"    height: %8d", 1234, 0, 0, "    height: 00001234"},
    {"high-score: %8d", 987654, 0, 0, "high-score: 00987654"},
    {"100%%", 0, 0, 0, "100%"},
    {"%%d", 0, 0, 0, "%d"},
    {"abc%", 1, 0, 0, "abc"},
    {"%ld", 5, 0, 0, "d"},
    {"%d %q %d", 1, 2, 0, "1  2"},  // q takes no argument
    {"%-5d", 42, 0, 0, "00042"},
    {"%05d", 42, 0, 0, "00042"},
    {"%5.3d", 7, 0, 0, "00007"},
    {"%6.3d", 5, 0, 0, "000005"},
    {"%.5d", 42, 0, 0, "00042"},
    {"%3.5d", 42, 0, 0, "00042"},
    {"%.d", 42, 0, 0, "42"},
    {"%+d", 5, 0, 0, "+5"},
    {"%+d", -5, 0, 0, "-5"},
    {"%+3d", 5, 0, 0, "00+5"},
    {"%+i", 5, 0, 0, "5"},
    {"%#x", 255, 0, 0, "0xFF"},
    {"%#X", 255, 0, 0, "0XFF"},
    {"%#o", 8, 0, 0, "010"},
    {"%#5x", 255, 0, 0, "   0xFF"},
    {"%x", 0, 0, 0, "0"},
    {"%x", -1, 0, 0, "FFFFFFFF"},
    {"%x", 0xabc, 0, 0, "ABC"},
    {"%o", -1, 0, 0, "37777777777"},
    {"%u", -1, 0, 0, "4294967295"},
    {"%d", INT_MIN, 0, 0, "-2147483648"},
    {"%1u", 42, 0, 0, "4"},
    {"%2i", 123, 0, 0, "12"},
    {"%5u %5i", 42, 42, 0, "42 42"},  // no padding for u and i
    {"%2x", 0x12345, 0, 0, "12"},
    {"", 0, 0, 0, ""},
    {"%5", 1, 0, 0, ""},   // the format ends inside the conversion specification
    {"x%-", 1, 0, 0, "x"},
    {"%4294967295d", 42, 0, 0, "42"},  // the width wraps to -1: none
    {"%4294967296d", 42, 0, 0, ""},    // the width wraps to 0
    {"%300d", 5, 0, 0, std::string(255, '0')},  // a field stops at 255 characters
    {"%.300d|", 5, 0, 0, std::string(255, '0') + "|"},
};

TEST(Print, NumberFieldsNarrowAndWide)
{
    // All three integers are passed whatever the format takes; surplus variadic arguments are
    // simply ignored, so "100%%" can share the table with three-field formats.
    for (const NumberCase& c : numberCases) {
        SCOPED_TRACE(c.format);
        // The longest result is 256 characters, from "%.300d|" with its field cut to 255, so 512
        // leaves room for the terminator.
        char out[512];
        EXPECT_EQ(PrintToString(out, c.format, c.a, c.b, c.c), static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(std::string(out), c.expected);
        char16_t wide[512];
        EXPECT_EQ(PrintToStringWide(wide, Widened(c.format).c_str(), c.a, c.b, c.c),
                  static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(std::u16string(wide), Widened(c.expected));
    }
}

TEST(Print, StringFieldsNarrowAndWide)
{
    struct Case {
        const char* format;
        std::string value;
        std::string expected;
    };
    const std::string longText(300, 'q');
    const Case cases[] = {
        {"%5s", "ab", "   ab"},
        {"%1s", "abc", "a"},
        {"%.2s", "abc", "ab"},
        {"%5.2s", "abc", "   ab"},
        {"[%s]", "", "[]"},
        {"%s", longText, std::string(255, 'q')},  // cut to the field limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        char out[512];
        EXPECT_EQ(PrintToString(out, c.format, c.value.c_str()), static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(std::string(out), c.expected);
        char16_t wide[512];
        // In the wide core %s takes wide text, so the value is widened too. Both temporaries live
        // until the call has returned, which keeps their c_str() pointers valid.
        PrintToStringWide(wide, Widened(c.format).c_str(), Widened(c.value).c_str());
        EXPECT_EQ(std::u16string(wide), Widened(c.expected));
    }
}

TEST(Print, OtherWidthStringsAreConvertedAndNeverPadded)
{
    char out[64];
    // The count is in bytes: "ab|x|" gives 5 and the euro sign 3 in UTF-8, together 8. Width 5
    // adds no blanks, yet width 1 still cuts "xyz" to "x".
    EXPECT_EQ(PrintToString(out, "%5S|%1S|%S", u"ab", u"xyz", u"\u20ac"), 8);
    EXPECT_EQ(std::string(out), "ab|x|\xe2\x82\xac");
    char16_t wide[64];
    PrintToStringWide(wide, u"%5S|%S", "ab", "\xe2\x82\xac");
    EXPECT_EQ(std::u16string(wide), u"ab|\u20ac");
}

TEST(Print, CharactersSkipTheFieldOnlyInTheNarrowCore)
{
    char out[16];
    // The narrow core ignores the width 3 and keeps only the low byte of 0x162, which is 'b'.
    EXPECT_EQ(PrintToString(out, "%3c%c", 'A', 0x100 + 'b'), 2);
    EXPECT_EQ(std::string(out), "Ab");
    char16_t wide[16];
    // Here the width counts: two blanks, the A and the euro sign make 4.
    EXPECT_EQ(PrintToStringWide(wide, u"%3c%c", u'A', u'\u20ac'), 4);
    EXPECT_EQ(std::u16string(wide), u"  A\u20ac");
}

// A temporary folder for stream tests, removed with everything in it.
class PrintFile : public testing::Test {
protected:
    std::string Contents() const { return folder.Read("out.txt"); }

    TempDirectory folder;
    // Members are initialised in declaration order, so folder has to stay above path.
    const std::string path = folder.Path("out.txt");
};

TEST_F(PrintFile, WritesTheFormattedBytesAndRefusesAnEmptyText)
{
    File* file = FileOpen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(PrintToFile(file, "score:%6d\n", 4560), 13);
    // An empty result returns -1 and adds nothing to the file, as the final comparison confirms.
    EXPECT_EQ(PrintToFile(file, ""), -1);
    EXPECT_EQ(PrintToFile(file, "%s", ""), -1);
    const std::string longText(200, 'x');
    // The limit covers the whole text, not one field: of 400 characters 259 remain, 200 from the
    // first string and 59 from the second.
    EXPECT_EQ(PrintToFile(file, "%s%s", longText.c_str(), longText.c_str()), 259);  // local buffer
    // The wide front end counts bytes: three 16-bit units make 6.
    EXPECT_EQ(PrintToFileWide(file, u"%d\u20ac", 12), 6);
    FileClose(file);
    // The explicit length 6 keeps the embedded zero bytes, and splitting the literal stops \0 and
    // 2 from merging into one octal escape. Each unit is stored low byte first, so U+20AC appears
    // as AC 20.
    EXPECT_EQ(Contents(), "score:004560\n" + std::string(259, 'x') + std::string("1\0" "2\0\xac\x20", 6));
}

TEST(PrintDeath, NullStreamStopsTheProgram)
{
    // EXPECT_DEATH runs the call in a child process and matches the message on its error output,
    // so the test run itself survives.
    EXPECT_DEATH(PrintToFile(nullptr, "%d", 1), "assertion failed");
    EXPECT_DEATH(PrintToFileWide(nullptr, u"%d", 1), "assertion failed");
}

}  // namespace
