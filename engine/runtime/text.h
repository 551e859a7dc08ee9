// Text helpers: ASCII character classes and the narrow (8-bit) and wide (16-bit)
// text functions, each matching a standard string function with the differences
// noted. Texts are zero-terminated; lengths and counts are in characters (units
// for wide texts). Nothing here checks pointers or sizes: destinations must be
// large enough.
#pragma once

#include <cstddef>
#include <cstdint>

// Character classes, ASCII only; any other value (a negative char, a wide unit
// above 127) is in none of them.
constexpr bool IsBlank(int32_t c) { return c == ' '; }  // not tab or newline
constexpr bool IsDigit(int32_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(int32_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(int32_t c) { return c >= 'a' && c <= 'z'; }
constexpr int32_t ToLowerAscii(int32_t c) { return IsUpper(c) ? c + 32 : c; }

// strlen.
size_t TextLength(const char* text);
// strcpy; returns dst.
char* TextCopy(char* dst, const char* src);
// Copies at most n characters and stops after the terminator; when n characters
// go without meeting it, a terminator follows them (n + 1 bytes written). Never
// pads with zeros. Returns dst.
char* TextCopyN(char* dst, const char* src, size_t n);
// strcat; returns dst.
char* TextAppend(char* dst, const char* src);
// strncat: appends at most n characters and a terminator; returns dst.
char* TextAppendN(char* dst, const char* src, size_t n);
// The difference of the first differing bytes taken as unsigned, or 0.
int32_t TextCompare(const char* a, const char* b);
// As TextCompare with both characters passed through ToLowerAscii.
int32_t TextCompareNoCase(const char* a, const char* b);
// TextCompare over at most n characters; n = 0 gives 0.
int32_t TextCompareN(const char* a, const char* b, size_t n);
// TextCompareNoCase over at most n characters; n = 0 gives 0.
int32_t TextCompareNoCaseN(const char* a, const char* b, size_t n);
// The first c in text; null when there is none or c is the terminator.
const char* TextFindChar(const char* text, char c);
// The last c in text; the terminator's position when c is the terminator.
const char* TextFindLastChar(const char* text, char c);
// The first occurrence of sought in text: null in an empty text, the start of a
// non-empty text when sought is empty.
const char* TextFindText(const char* text, const char* sought);
// strspn: the length of the text's first run of characters in set.
size_t TextSpan(const char* text, const char* set);
// strcspn: the length of the text's first run of characters not in set.
size_t TextSpanNot(const char* text, const char* set);
// strpbrk: the first character of text that is in set, or null.
const char* TextFindAny(const char* text, const char* set);
// Copies a narrow text with its terminator into 16-bit units, widening each byte
// with its sign (0x80..0xFF become 0xFF80..0xFFFF); returns dst.
char16_t* WidenText(char16_t* dst, const char* src);
// Copies a wide text with its terminator into bytes, keeping each unit's low
// byte; returns dst.
char* NarrowText(char* dst, const char16_t* src);
// Compares two narrow texts by the characters of the narrow code page (byte
// order on UTF-8): below 0, 0 or above 0.
int32_t CompareTextMb(const char* a, const char* b);
// Converts a wide text to the narrow code page into output, whose room is twice
// the text's length plus the terminator; a text that needs more (UTF-8 takes
// three bytes for a unit above U+07FF) is cut before the first character that
// does not fit. Terminates the output and returns it.
char* WideToNarrow(char* output, const char16_t* wide);
// Converts a narrow text of n bytes to UTF-16 into output, whose room is n units
// plus the terminator (no character takes more units than bytes). Terminates the
// output after the converted units and returns it.
char16_t* NarrowToWide(char16_t* output, const char* text);

// The wide twins, on 16-bit units: compares take the units as unsigned, and the
// case-blind ones pass them through ToLowerAscii.
size_t TextLengthWide(const char16_t* text);
char16_t* TextCopyWide(char16_t* dst, const char16_t* src);
char16_t* TextCopyNWide(char16_t* dst, const char16_t* src, size_t n);
char16_t* TextAppendWide(char16_t* dst, const char16_t* src);
char16_t* TextAppendNWide(char16_t* dst, const char16_t* src, size_t n);
int32_t TextCompareWide(const char16_t* a, const char16_t* b);
int32_t TextCompareNoCaseWide(const char16_t* a, const char16_t* b);
int32_t TextCompareNWide(const char16_t* a, const char16_t* b, size_t n);
int32_t TextCompareNoCaseNWide(const char16_t* a, const char16_t* b, size_t n);
const char16_t* TextFindCharWide(const char16_t* text, char16_t c);
const char16_t* TextFindLastCharWide(const char16_t* text, char16_t c);
const char16_t* TextFindTextWide(const char16_t* text, const char16_t* sought);
size_t TextSpanWide(const char16_t* text, const char16_t* set);
size_t TextSpanNotWide(const char16_t* text, const char16_t* set);
const char16_t* TextFindAnyWide(const char16_t* text, const char16_t* set);
