// Formatted input: the engine's scanf-like reader over a text or a stream,
// narrow and wide.
//
// The format is matched character by character: %% matches one %, any other
// character (blanks included) must equal the next input character, or the scan
// ends. A % starts a conversion: blanks, tabs and newlines after it, width
// digits, one ignored size letter (l, L or h), then the letter. Each conversion
// skips the input's blanks, tabs, newlines and copies of its delimiter (the format
// character after its letter), reads one token and takes the next destination
// pointer, whether or not the letter is known:
//   %c   the next character, or `width` characters; stored as a text
//   %s   up to the delimiter, a blank, a tab or a newline; stored as a text
//   %d %i  decimal digits (from a text also a leading -); stores TextToInt of
//        the token in an int32_t, 0 for an empty token
//   %u   up to the delimiter; stores TextToInt of the token
//   %o %x  up to the delimiter; stores OctalTextToInt or HexTextToInt
//   other  up to the delimiter; stores nothing and is not counted.
// Text destinations need 64 characters of room: a token keeps its first 63
// characters, the rest of it is read and dropped. A format that ends inside a
// conversion specification (a lone %) ends the scan.
//
// From a stream, %d and %i take digits only; the character that ends a token is
// given back (read again by what follows), except when it was the token's first
// character. The end of the stream ends every token and fails every literal. The
// wide stream reads 16-bit little-endian units; a lone last byte counts as the
// end of the stream.
#pragma once

#include <cstdint>

struct File;

// Returns the number of conversions stored.
int32_t ScanString(const char* text, const char* format, ...);
// The stream must not be null. Returns the number of conversions stored.
int32_t ScanFile(File* file, const char* format, ...);
// The wide twins: wide format, wide text or 16-bit stream units, wide tokens.
int32_t ScanStringWide(const char16_t* text, const char16_t* format, ...);
int32_t ScanFileWide(File* file, const char16_t* format, ...);
