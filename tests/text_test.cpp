// Text helpers: the narrow and wide text functions against the standard string
// functions, their stated differences, and the code-page conversions.
#include "engine/runtime/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "tests/widened.h"

namespace {

// Random texts are checked against the C library, fixed cases pin down where the functions differ
// from it, and conversions are compared byte by byte. Sign cuts a compare result to -1, 0 or 1,
// because the standard settles only the sign of strcmp; exact differences have a test of their
// own. In the random test one narrow answer serves both widths: Widened makes the wide text, and a
// found pointer is carried over as an offset.
int Sign(int value) { return (value > 0) - (value < 0); }

// Random texts over a small alphabet, so that sets, matches and repeats are
// common; the two high bytes check that characters are taken as unsigned.
std::string RandomText(std::mt19937& random, size_t maxLength)
{
    static const char alphabet[] = "abcab\x80\xff";
    std::uniform_int_distribution<size_t> length(0, maxLength);
    // The distribution includes its upper bound. The array has 8 bytes with its terminator, so 8 -
    // 2 = 6 is the index of the last real character and no zero byte gets into a text.
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
    std::string text(length(random), ' ');
    for (char& c : text) {
        c = alphabet[pick(random)];
    }
    return text;
}

TEST(Text, SearchesAndComparesMatchTheStandardFunctionsNarrowAndWide)
{
    std::mt19937 random(20261216);
    for (int round = 0; round < 20000; ++round) {
        std::string text = RandomText(random, 12);
        // At most 4 characters against 12, so that the second text is often found inside the
        // first.
        std::string other = RandomText(random, 4);
        std::u16string wideText = Widened(text);
        std::u16string wideOther = Widened(other);
        const char* t = text.c_str();
        const char* o = other.c_str();
        const char16_t* wt = wideText.c_str();
        const char16_t* wo = wideOther.c_str();
        SCOPED_TRACE("text '" + text + "', other '" + other + "'");

        EXPECT_EQ(TextSpan(t, o), std::strspn(t, o));
        EXPECT_EQ(TextSpanWide(wt, wo), std::strspn(t, o));
        EXPECT_EQ(TextSpanNot(t, o), std::strcspn(t, o));
        EXPECT_EQ(TextSpanNotWide(wt, wo), std::strcspn(t, o));
        const char* any = std::strpbrk(t, o);
        EXPECT_EQ(TextFindAny(t, o), any);
        EXPECT_EQ(TextFindAnyWide(wt, wo), any ? wt + (any - t) : nullptr);
        if (!text.empty()) {  // an empty text differs: see the edge cases
            const char* found = std::strstr(t, o);
            EXPECT_EQ(TextFindText(t, o), found);
            EXPECT_EQ(TextFindTextWide(wt, wo), found ? wt + (found - t) : nullptr);
        }
        // An empty text would make other[0] the terminator, for which TextFindChar differs from
        // strchr.
        if (!other.empty()) {
            const char* last = std::strrchr(t, other[0]);
            EXPECT_EQ(TextFindChar(t, other[0]), std::strchr(t, other[0]));
            EXPECT_EQ(TextFindLastChar(t, other[0]), last);
            EXPECT_EQ(TextFindLastCharWide(wt, wo[0]), last ? wt + (last - t) : nullptr);
        }
        // 0 to 5, which takes in a limit of nothing and one beyond the end of the longest second
        // text.
        size_t n = random() % 6;
        EXPECT_EQ(Sign(TextCompare(t, o)), Sign(std::strcmp(t, o)));
        EXPECT_EQ(Sign(TextCompareWide(wt, wo)), Sign(std::strcmp(t, o)));
        EXPECT_EQ(Sign(TextCompareN(t, o, n)), Sign(std::strncmp(t, o, n)));
        EXPECT_EQ(Sign(TextCompareNWide(wt, wo, n)), Sign(std::strncmp(t, o, n)));
    }
}

TEST(Text, StatedDifferencesFromTheStandardFunctions)
{
    const char* slash = "/abc";
    EXPECT_EQ(TextFindLastChar(slash, '/'), slash);
    // The two directions differ on the terminator: the search for the last character finds it, at
    // offset 4 here, while the search for the first gives null.
    EXPECT_EQ(TextFindLastChar(slash, '\0'), slash + 4);
    EXPECT_EQ(TextFindChar(slash, '\0'), nullptr);
    EXPECT_EQ(TextFindCharWide(u"/abc", u'\0'), nullptr);

    const char* abcd = "abcd";
    EXPECT_EQ(TextFindText(abcd, "bc"), abcd + 1);
    EXPECT_EQ(TextFindText("abc", "x"), nullptr);
    EXPECT_EQ(TextFindText(abcd, ""), abcd);
    // strstr would return the text itself here. An empty search text matches at the start only if
    // the text has at least one character.
    EXPECT_EQ(TextFindText("", ""), nullptr);
    EXPECT_EQ(TextFindTextWide(u"", u""), nullptr);

    // A text wholly inside (or wholly outside) the set spans its whole length.
    EXPECT_EQ(TextSpan("abab", "ab"), 4u);
    EXPECT_EQ(TextSpanNot("abab", "xy"), 4u);
    EXPECT_EQ(TextSpanWide(u"abab", u"ab"), 4u);
    EXPECT_EQ(TextFindAny("abab", "xy"), nullptr);
}

TEST(Text, ComparesGiveTheDifferenceOfUnsignedOrFoldedCharacters)
{
    struct Case {
        const char* a;
        const char* b;
        size_t n;
        int32_t compare, compareNoCase, compareN, compareNoCaseN;
    };
    // The result is the difference at the first unequal pair, with the end counting as 0: "ab"
    // against "abc" gives 0 - 'c'. Folding goes to lower case, as 0xff - 'a' in the no-case column
    // shows, and "a" against "B" becomes 'a' - 'b' = -1.
    const Case cases[] = {
        {"ABC", "abc", 3, 'A' - 'a', 0, 'A' - 'a', 0},
        {"a", "B", 1, 'a' - 'B', -1, 'a' - 'B', -1},
        {"abc", "abd", 2, -1, -1, 0, 0},
        {"ab", "abc", 5, -'c', -'c', -'c', -'c'},
        {"\xff", "a", 0, 0xff - 'a', 0xff - 'a', 0, 0},
        {"Zebra", "zebra!", 5, 'Z' - 'z', -'!', 'Z' - 'z', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(TextCompare(c.a, c.b), c.compare);
        EXPECT_EQ(TextCompareNoCase(c.a, c.b), c.compareNoCase);
        EXPECT_EQ(TextCompareN(c.a, c.b, c.n), c.compareN);
        EXPECT_EQ(TextCompareNoCaseN(c.a, c.b, c.n), c.compareNoCaseN);
        std::u16string a = Widened(c.a), b = Widened(c.b);
        if (static_cast<unsigned char>(c.a[0]) < 0x80) {  // widening moves high bytes
            EXPECT_EQ(TextCompareWide(a.c_str(), b.c_str()), c.compare);
            EXPECT_EQ(TextCompareNoCaseWide(a.c_str(), b.c_str()), c.compareNoCase);
            EXPECT_EQ(TextCompareNWide(a.c_str(), b.c_str(), c.n), c.compareN);
            EXPECT_EQ(TextCompareNoCaseNWide(a.c_str(), b.c_str(), c.n), c.compareNoCaseN);
        }
    }
}

TEST(Text, CopiesAndAppendsWriteExactlyTheirBytes)
{
    char out[8];
    // The filler shows how far a copy writes: any byte still '#' was left alone.
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(TextCopyN(out, "abcdef", 3), out);
    // The length is given because the expected bytes contain a zero, at which a plain string would
    // end.
    EXPECT_EQ(std::string(out, 5), std::string("abc\0#", 5));  // 4 bytes, no more
    std::memset(out, '#', sizeof out);
    TextCopyN(out, "ab", 5);
    EXPECT_EQ(std::string(out, 5), std::string("ab\0##", 5));  // never pads

    char text[16] = "ab";
    // These calls build on one another in the same buffer, and each must return its destination
    // for the comparison to see the result.
    EXPECT_STREQ(TextAppend(text, "cd"), "abcd");
    EXPECT_STREQ(TextAppendN(text, "efgh", 2), "abcdef");
    EXPECT_STREQ(TextCopy(text, "x"), "x");
    EXPECT_EQ(TextLength("hello"), 5u);

    char16_t wide[8];
    std::fill(wide, wide + 8, u'#');
    TextCopyNWide(wide, u"abcdef", 3);
    EXPECT_EQ(std::u16string(wide, 5), std::u16string(u"abc\0#", 5));
    TextCopyWide(wide, u"ab");
    EXPECT_EQ(std::u16string(TextAppendNWide(TextAppendWide(wide, u"c"), u"de", 1)), u"abcd");
    EXPECT_EQ(TextLengthWide(u"abcd"), 4u);
}

TEST(Text, WidenAndNarrowKeepTheSignAndTheLowByte)
{
    char16_t wide[4];
    WidenText(wide, "a\x80\xff");
    // The byte 0x80 is taken as signed, -128, and becomes 0xFF80, not 0x0080.
    EXPECT_EQ(std::u16string(wide), (std::u16string{u'a', 0xFF80, 0xFFFF}));
    char narrow[4];
    // Only the low byte survives: 0x0141 becomes 0x41, which is 'A'.
    NarrowText(narrow, u"\x0141\x00e9z");
    EXPECT_EQ(std::string(narrow), "\x41\xe9z");
}

TEST(Text, CodePageConversionsAreUtf8AndStayInTheirRoom)
{
    // "é" (2 bytes), "€" (3 bytes), G clef (a surrogate pair, 4 bytes).
    const char16_t* wide = u"a\u00e9\u20ac\U0001D11E";
    // The text has 5 units, so the room is 2 x 5 bytes and a terminator. The result needs 1 + 2 +
    // 3 + 4 = 10 bytes and fills it exactly.
    char narrow[2 * 5 + 1];
    EXPECT_STREQ(WideToNarrow(narrow, wide), "a\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e");

    // Two units above U+07FF need six bytes; the room is four: the second is cut.
    char cut[2 * 2 + 1 + 1] = "#####";
    WideToNarrow(cut, u"\u20ac\u20ac");
    // The character that does not fit is left out whole; no part of its bytes is written into the
    // one byte still free.
    EXPECT_STREQ(cut, "\xe2\x82\xac");

    char lone[2 * 2 + 1];
    // Half a surrogate pair has no UTF-8 form and becomes '?', and the conversion goes on with the
    // next unit.
    EXPECT_STREQ(WideToNarrow(lone, u"\xd800x"), "?x");

    char16_t back[16];
    std::fill(back, back + 16, u'#');
    NarrowToWide(back, "a\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e");
    EXPECT_EQ(std::u16string(back), wide);  // terminated after the units, not at 10
    // The literal is split because 'a' is a hex digit and would be read as part of \xff. The
    // invalid byte and the unfinished sequence at the end each become U+FFFD.
    NarrowToWide(back, "\xff" "a\xc3");
    EXPECT_EQ(std::u16string(back), u"\ufffda\ufffd");

    // The first byte of "é" is 0xC3, above 'a' (0x61) only if bytes are compared as unsigned.
    EXPECT_LT(CompareTextMb("a", "\xc3\xa9"), 0);
    EXPECT_EQ(CompareTextMb("\xc3\xa9", "\xc3\xa9"), 0);
}

}  // namespace
