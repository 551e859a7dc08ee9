// Text helpers: one template per function serves the narrow and the wide set.
#include "engine/runtime/text.h"

#include "engine/platform/os_text.h"
#include "engine/runtime/digits.h"

namespace {

// Measures, copies, compares, searches and converts zero-terminated texts. Most public functions
// are thin wrappers that choose the character type of a shared template and, for compares, the
// count and the character mapping. Set searches split by width: narrow ones build a bit table for
// each call, wide ones walk the set for each unit. Conversions go unit by unit or through the
// platform layer, and no state outlives a call.
template <typename Char>
size_t Length(const Char* text)
{
    size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

template <typename Char>
Char* Copy(Char* dst, const Char* src)
{
    size_t i = 0;
    // The terminator is copied before it is tested. If dst starts inside src's text, above its
    // start, the copy overwrites that terminator before reaching it and does not end.
    do {
        dst[i] = src[i];
    } while (src[i++] != 0);
    return dst;
}

template <typename Char>
Char* CopyN(Char* dst, const Char* src, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        dst[i] = src[i];
        if (src[i] == 0) {
            return dst;
        }
    }
    // Reached only when n characters went without a terminator: n = 3 on "abcd" writes 4
    // characters, while on "ab" the loop returns after 3.
    dst[n] = 0;
    return dst;
}

template <typename Char>
Char* AppendN(Char* dst, const Char* src, size_t n)
{
    Char* end = dst + Length(dst);
    size_t i = 0;
    for (; i < n && src[i] != 0; ++i) {
        end[i] = src[i];
    }
    end[i] = 0;
    return dst;
}

// Compares at most n characters, each first mapped by `map`.
template <typename Char, typename Map>
int32_t CompareN(const Char* a, const Char* b, size_t n, Map map)
{
    for (size_t i = 0; i < n; ++i) {
        int32_t difference = map(CharUnit(a[i])) - map(CharUnit(b[i]));
        // Testing a alone is enough: both maps send only 0 to 0, so a zero difference here means b
        // ends too. "ab" against "abc" gives 0 - 99 = -99.
        if (difference != 0 || a[i] == 0) {
            return difference;
        }
    }
    return 0;
}

constexpr size_t NO_LIMIT = ~size_t{0};
constexpr auto SAME = [](uint32_t c) { return static_cast<int32_t>(c); };
// Folding also changes the order: '_' (95) against 'A' gives 95 - 97 = -2, where SAME gives 30.
constexpr auto FOLDED = [](uint32_t c) { return ToLowerAscii(static_cast<int32_t>(c)); };

template <typename Char>
const Char* FindChar(const Char* text, Char c)
{
    if (c == 0) {
        return nullptr;
    }
    for (; *text != 0; ++text) {
        if (*text == c) {
            return text;
        }
    }
    return nullptr;
}

template <typename Char>
const Char* FindLastChar(const Char* text, Char c)
{
    // The decrement sits in the test, so the first index looked at is the terminator's and the
    // last is 0.
    for (size_t i = Length(text) + 1; i-- > 0;) {
        if (text[i] == c) {
            return text + i;
        }
    }
    return nullptr;
}

template <typename Char>
const Char* FindText(const Char* text, const Char* sought)
{
    if (*text == 0) {
        return nullptr;
    }
    for (; *text != 0; ++text) {
        size_t i = 0;
        // A text that ends early stops the match, since its 0 differs from the non-zero sought[i];
        // nothing past the terminator is read.
        while (sought[i] != 0 && text[i] == sought[i]) {
            ++i;
        }
        if (sought[i] == 0) {
            return text;
        }
    }
    return nullptr;
}

// The characters of a narrow set text as a 256-bit table, bit c % 8 of byte c / 8.
class CharTable {
public:
    explicit CharTable(const char* set)
    {
        // The terminator is left out of the table, which is what stops TextSpan at the end of its
        // text.
        for (; *set != 0; ++set) {
            Add(static_cast<unsigned char>(*set));
        }
    }
    void Add(unsigned char c) { bits[c / 8] |= static_cast<uint8_t>(1u << (c % 8)); }
    bool Has(unsigned char c) const { return (bits[c / 8] >> (c % 8)) & 1u; }

private:
    uint8_t bits[32] = {};
};

// The wide sets compare each unit with the set text directly.
bool InWideSet(const char16_t* set, char16_t c)
{
    for (; *set != 0; ++set) {
        if (*set == c) {
            return true;
        }
    }
    return false;
}

// The length of the first run of text whose characters are not in set; the
// terminator joins the table so that one test per character ends the walk.
size_t SpanNotNarrow(const char* text, const char* set)
{
    CharTable table(set);
    table.Add(0);
    size_t i = 0;
    while (!table.Has(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i;
}

size_t SpanNotWide(const char16_t* text, const char16_t* set)
{
    size_t i = 0;
    // InWideSet is false for 0, so without the first test the walk would run past the end.
    while (text[i] != 0 && !InWideSet(set, text[i])) {
        ++i;
    }
    return i;
}

template <typename Char>
const Char* AtCharOrNull(const Char* text) { return *text != 0 ? text : nullptr; }

}  // namespace

size_t TextLength(const char* text) { return Length(text); }
char* TextCopy(char* dst, const char* src) { return Copy(dst, src); }
char* TextCopyN(char* dst, const char* src, size_t n) { return CopyN(dst, src, n); }
char* TextAppend(char* dst, const char* src) { return AppendN(dst, src, NO_LIMIT); }
char* TextAppendN(char* dst, const char* src, size_t n) { return AppendN(dst, src, n); }
int32_t TextCompare(const char* a, const char* b) { return CompareN(a, b, NO_LIMIT, SAME); }
int32_t TextCompareNoCase(const char* a, const char* b) { return CompareN(a, b, NO_LIMIT, FOLDED); }
int32_t TextCompareN(const char* a, const char* b, size_t n) { return CompareN(a, b, n, SAME); }
int32_t TextCompareNoCaseN(const char* a, const char* b, size_t n) { return CompareN(a, b, n, FOLDED); }
const char* TextFindChar(const char* text, char c) { return FindChar(text, c); }
const char* TextFindLastChar(const char* text, char c) { return FindLastChar(text, c); }
const char* TextFindText(const char* text, const char* sought) { return FindText(text, sought); }

size_t TextSpan(const char* text, const char* set)
{
    CharTable table(set);
    size_t i = 0;
    while (table.Has(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i;
}

size_t TextSpanNot(const char* text, const char* set) { return SpanNotNarrow(text, set); }

const char* TextFindAny(const char* text, const char* set)
{
    // The span stops at a member of set or at the terminator: "ab,c" with ",;" stops at 2, on the
    // comma; "abc" stops at 3, on the terminator, and gives null.
    return AtCharOrNull(text + SpanNotNarrow(text, set));
}

char16_t* WidenText(char16_t* dst, const char* src)
{
    size_t i = 0;
    do {
        // The cast to signed char comes first because the signedness of plain char depends on the
        // platform.
        dst[i] = static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(src[i])));
    } while (src[i++] != 0);
    return dst;
}

char* NarrowText(char* dst, const char16_t* src)
{
    size_t i = 0;
    do {
        // A unit such as 0x0100 becomes a zero byte, but the loop tests the unit and goes on; the
        // narrow text then reads as ending there.
        dst[i] = static_cast<char>(src[i] & 0xFF);
    } while (src[i++] != 0);
    return dst;
}

int32_t CompareTextMb(const char* a, const char* b) { return OsCompareTextMb(a, b); }

char* WideToNarrow(char* output, const char16_t* wide)
{
    size_t length = Length(wide);
    // length leaves out the terminator, so it is added here at the returned count. The room passed
    // is 2 * length, so output needs one more: 7 characters for 3 units.
    output[OsWideToNarrow(wide, length, output, 2 * length)] = 0;
    return output;
}

char16_t* NarrowToWide(char16_t* output, const char* text)
{
    size_t length = Length(text);
    output[OsNarrowToWide(text, length, output, length)] = 0;
    return output;
}

size_t TextLengthWide(const char16_t* text) { return Length(text); }
char16_t* TextCopyWide(char16_t* dst, const char16_t* src) { return Copy(dst, src); }
char16_t* TextCopyNWide(char16_t* dst, const char16_t* src, size_t n) { return CopyN(dst, src, n); }
char16_t* TextAppendWide(char16_t* dst, const char16_t* src) { return AppendN(dst, src, NO_LIMIT); }
char16_t* TextAppendNWide(char16_t* dst, const char16_t* src, size_t n) { return AppendN(dst, src, n); }
int32_t TextCompareWide(const char16_t* a, const char16_t* b) { return CompareN(a, b, NO_LIMIT, SAME); }
int32_t TextCompareNoCaseWide(const char16_t* a, const char16_t* b)
{
    // Only A to Z fold: the units 0xC9 and 0xE9 still differ.
    return CompareN(a, b, NO_LIMIT, FOLDED);
}
int32_t TextCompareNWide(const char16_t* a, const char16_t* b, size_t n) { return CompareN(a, b, n, SAME); }
int32_t TextCompareNoCaseNWide(const char16_t* a, const char16_t* b, size_t n)
{
    return CompareN(a, b, n, FOLDED);
}
const char16_t* TextFindCharWide(const char16_t* text, char16_t c) { return FindChar(text, c); }
const char16_t* TextFindLastCharWide(const char16_t* text, char16_t c) { return FindLastChar(text, c); }
const char16_t* TextFindTextWide(const char16_t* text, const char16_t* sought)
{
    return FindText(text, sought);
}

size_t TextSpanWide(const char16_t* text, const char16_t* set)
{
    size_t i = 0;
    // InWideSet refuses 0 as well, so either test ends the walk at the terminator.
    while (text[i] != 0 && InWideSet(set, text[i])) {
        ++i;
    }
    return i;
}

size_t TextSpanNotWide(const char16_t* text, const char16_t* set) { return SpanNotWide(text, set); }

const char16_t* TextFindAnyWide(const char16_t* text, const char16_t* set)
{
    return AtCharOrNull(text + SpanNotWide(text, set));
}
