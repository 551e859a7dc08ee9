// Formatted output: the engine's printf-like formatter and its string and stream
// front ends, narrow and wide.
//
// Conversions (no length modifiers: %ld is an unknown l, then a plain d):
//   %d %i  signed 32-bit decimal      %u     unsigned 32-bit decimal
//   %x %X  hexadecimal, upper-case    %o     octal
//   %s     a string of the format's width    %S  a string of the other width,
//          converted (WideToNarrow or NarrowToWide)
//   %c     a character: written as it is by the narrow formatter; a one-character
//          value padded with blanks by the wide one
//   %%     a percent sign; an unknown letter writes nothing and takes no argument.
// One flag character (# + - 0 blank), width digits and .precision digits may come
// between the % and the letter. The width is the field's exact size: a shorter
// value is padded on the left (zeros for %d; blanks for %o %x %X %s and the wide
// %c; nothing for %i %u %S), a longer one keeps only its first characters; with a
// precision the value keeps its first `precision` characters, padded to it, and
// the width pads what is left ("%5.3d" of 7 is 00007). # adds 0x, 0X or 0 before
// %x, %X, %o; + adds + before a non-negative %d; these prefixes come on top of the
// width. The flags -, 0 and blank are read and change nothing.
//
// Limits: a value is cut to its first 259 characters and a field to its first
// 255; width and precision digits wrap in 32 bits like TextToInt. A format that
// ends inside a conversion specification (a lone % or "%5") ends there. A null string
// argument, or fewer arguments than the format takes, is the caller's error.
#pragma once

#include <cstdarg>
#include <cstdint>

struct File;

// Formats into output, which has no size by design: the caller gives room for
// the whole result and its terminator. Returns the characters written,
// terminator not counted.
int32_t FormatText(char* output, const char* format, va_list args);
// FormatText with its arguments in the call ("time:%2d" of 7 is "time:07").
int32_t PrintToString(char* output, const char* format, ...);
// Formats into a 260-character buffer (a longer text is cut to 259 characters)
// and writes it to the stream; returns the bytes written, or -1 without writing
// when the text is empty. The stream must not be null.
int32_t PrintToFileV(File* file, const char* format, va_list args);
int32_t PrintToFile(File* file, const char* format, ...);

// The wide twins. The stream front ends format into 258 units and write them as
// 16-bit little-endian units; they return bytes written, or -1 for an empty text.
int32_t FormatTextWide(char16_t* output, const char16_t* format, va_list args);
int32_t PrintToStringWide(char16_t* output, const char16_t* format, ...);
int32_t PrintToFileWideV(File* file, const char16_t* format, va_list args);
int32_t PrintToFileWide(File* file, const char16_t* format, ...);
