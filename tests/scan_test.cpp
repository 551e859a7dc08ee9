// Formatted input: conversions, literals and token cuts over texts (narrow and
// wide), and the stream reader's digits-only numbers, give-back and end of file.
#include "engine/runtime/scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/runtime/file.h"
#include "tests/temp_directory.h"
#include "tests/widened.h"

namespace {

// One destination, read as a number or as a text by the case that checks it;
// filled with 0x5A bytes first, so that "stored nothing" shows.
template <typename Char>
union Slot {
    int32_t number;
    Char text[64];
};

constexpr int32_t UNTOUCHED = 0x5A5A5A5A;

struct Expected {
    const char* text = nullptr;  // checked when not null
    int32_t number = UNTOUCHED;  // checked when text is null
};

struct ScanCase {
    const char* format;
    std::string input;
    int32_t count;
    Expected slots[3];
};

const ScanCase textCases[] = {
    {"%d,%d", "12,34", 2, {{nullptr, 12}, {nullptr, 34}}},
    {"%d", "-7", 1, {{nullptr, -7}}},
    {"%x|%x|%o", "ff|0x10|777", 3, {{nullptr, 255}, {nullptr, 16}, {nullptr, 511}}},
    {"%s", "hello world", 1, {{"hello"}}},
    {"%s %s", "  hello   world", 2, {{"hello"}, {"world"}}},
    {"a%d", "b5", 0, {}},
    {"%q %d", "5 6", 1, {{nullptr, UNTOUCHED}, {nullptr, 6}}},  // q uses up a destination
    {"%3c", "   abcd", 1, {{"abc"}}},
    {"%5c", "ab", 1, {{"ab"}}},
    {"%c%c", "xy", 2, {{"x"}, {"y"}}},
    {"100%%", "100%", 0, {}},
    {"%ld % d", "42 -3", 2, {{nullptr, 42}, {nullptr, -3}}},
    {"%d", "x", 1, {{nullptr, 0}}},  // an empty token still counts
    {"x%s", "x", 1, {{""}}},
    {"%d:%d", "1;2", 1, {{nullptr, 1}}},
    {"%u", "-3", 1, {{nullptr, -3}}},
    {"%d%", "5", 1, {{nullptr, 5}}},  // the format ends inside a conversion specification
    {"%s %s", std::string(70, 'a') + " b", 2, {{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, {"b"}}},
};

template <typename Char>
void CheckSlots(const ScanCase& c, const Slot<Char>* slots)
{
    for (int i = 0; i < 3; ++i) {
        if (c.slots[i].text != nullptr) {
            EXPECT_EQ(std::basic_string<Char>(slots[i].text),
                      std::basic_string<Char>(c.slots[i].text, c.slots[i].text + std::strlen(c.slots[i].text)))
                << "slot " << i;
        } else {
            EXPECT_EQ(slots[i].number, c.slots[i].number) << "slot " << i;
        }
    }
}

TEST(Scan, TextCasesNarrowAndWide)
{
    for (const ScanCase& c : textCases) {
        SCOPED_TRACE(std::string(c.format) + " over '" + c.input + "'");
        Slot<char> slots[3];
        std::memset(slots, 0x5A, sizeof slots);
        EXPECT_EQ(ScanString(c.input.c_str(), c.format, &slots[0], &slots[1], &slots[2]), c.count);
        CheckSlots(c, slots);

        Slot<char16_t> wide[3];
        std::memset(wide, 0x5A, sizeof wide);
        EXPECT_EQ(ScanStringWide(Widened(c.input).c_str(), Widened(c.format).c_str(), &wide[0], &wide[1],
                                 &wide[2]),
                  c.count);
        CheckSlots(c, wide);
    }
}

// A temporary file holding the given bytes, removed with its folder.
class ScanFileTest : public testing::Test {
protected:
    void TearDown() override
    {
        if (file != nullptr) {
            FileClose(file);
        }
    }

    File* Open(const std::string& bytes)
    {
        folder.Write("in.txt", bytes);
        file = FileOpen(path.c_str(), "rb");
        return file;
    }

    TempDirectory folder;
    const std::string path = folder.Path("in.txt");
    File* file = nullptr;
};

TEST_F(ScanFileTest, StreamCases)
{
    const ScanCase streamCases[] = {
        {"%d", "-7", 1, {{nullptr, 0}}},  // digits only: the - is consumed, the token is empty
        {"%d,%d", "12,34", 2, {{nullptr, 12}, {nullptr, 34}}},
        {"%d%c", "12x", 2, {{nullptr, 12}, {"x"}}},  // the x is given back
        {"%s %s", "hello world", 2, {{"hello"}, {"world"}}},
        {"%x", "ff\n", 1, {{nullptr, 255}}},
        {"%d;", "5", 1, {{nullptr, 5}}},  // the end of the stream fails a literal
        {"%3c", "  abcd", 1, {{"abc"}}},
        {"%s,%s", std::string(70, 'a') + ",b", 2,
         {{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, {"b"}}},
        {"%s\xff", "a", 1, {{"a"}}},  // not even a 0xFF literal matches the end
    };
    for (const ScanCase& c : streamCases) {
        SCOPED_TRACE(std::string(c.format) + " over '" + c.input + "'");
        ASSERT_NE(Open(c.input), nullptr);
        Slot<char> slots[3];
        std::memset(slots, 0x5A, sizeof slots);
        EXPECT_EQ(ScanFile(file, c.format, &slots[0], &slots[1], &slots[2]), c.count);
        CheckSlots(c, slots);
        FileClose(file);
        file = nullptr;
    }
}

TEST_F(ScanFileTest, ATokenThatReachesTheEndLeavesTheStreamThere)
{
    ASSERT_NE(Open("  123"), nullptr);
    int32_t value = 0;
    EXPECT_EQ(ScanFile(file, "%d", &value), 1);
    EXPECT_EQ(value, 123);
    EXPECT_EQ(FileTell(file), 5);
    EXPECT_EQ(FileAtEnd(file), 1);
}

TEST_F(ScanFileTest, WideStreamReadsLittleEndianUnits)
{
    // "12,\u20ac4" as 16-bit little-endian units, then one lone byte.
    ASSERT_NE(Open(std::string("1\0" "2\0,\0\xac\x20" "4\0" "x", 11)), nullptr);
    int32_t number = 0;
    char16_t text[64] = {};
    EXPECT_EQ(ScanFileWide(file, u"%d,%s", &number, text), 2);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(std::u16string(text), u"\u20ac" u"4");  // the lone byte ends the stream
    EXPECT_EQ(FileTell(file), 11);
}

TEST(ScanDeath, NullStreamStopsTheProgram)
{
    int32_t value;
    EXPECT_DEATH(ScanFile(nullptr, "%d", &value), "assertion failed");
    EXPECT_DEATH(ScanFileWide(nullptr, u"%d", &value), "assertion failed");
}

}  // namespace
