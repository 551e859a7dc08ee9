// Number conversions: decimal, any-base and fixed-point texts to numbers, numbers
// to texts in any base, and the hexadecimal and octal digit readers of the
// formatted input; narrow and wide. Leading blanks are skipped with IsBlank only
// (tabs and newlines are not skipped).
#pragma once

#include <cstdint>

#include "engine/base/fixed.h"

// Blanks, one optional + or -, then decimal digits up to the first non-digit;
// 0 without digits. No overflow check: the value wraps in 32 bits.
int32_t TextToInt(const char* text);

// Blanks, an optional sign, then digits of base 2 to 36 (0-9, then a-z or A-Z);
// base 0 reads 0x.. as 16, 0.. as 8, else 10, and base 16 skips a leading 0x.
// A magnitude above 0x7FFFFFFF, or one that does not fit 32 bits, gives
// 0x7FFFFFFF with the sign (so the smallest result is -2147483647). *end (when
// end is not null) is set past the digits; with no digit, or a base that is
// neither 0 nor 2..36, the result is 0 and *end is the text.
int32_t TextToLong(const char* text, const char** end, int32_t base);

// As TextToLong, unsigned: a magnitude that does not fit 32 bits gives
// 0xFFFFFFFF; a - sign negates the result in 32 bits (so -1 gives 0xFFFFFFFF).
uint32_t TextToULong(const char* text, const char** end, int32_t base);

// Blanks, an optional sign, decimal digits, then optionally a . with fraction
// digits and after them either an f (consumed) or an e with a sign and decimal
// exponent digits; the value x 65536 truncated toward zero, low 32 bits. Without
// a . the number ends after the integer digits. A text without a digit, or an e
// without a sign, fails: 0, with *end at the text. A value too large for any
// integer gives 0.
Fixed TextToFixed(const char* text, const char** end);

// The value's digits in base 2 to 36 (lower-case letters above 9) into output,
// terminated; base 10 writes a negative value as - and its magnitude, any other
// base the value's 32-bit pattern. Needs 34 characters of room at most. A base
// outside 2..36 writes an empty text. Returns output.
char* IntToText(int32_t value, char* output, int32_t base);
// The same as IntToText.
char* LongToText(int32_t value, char* output, int32_t base);
// The value as unsigned, otherwise as IntToText.
char* UIntToText(uint32_t value, char* output, int32_t base);

// The hexadecimal value of the text's last run of hexadecimal digits (upper or
// lower case), at most its last 8 digits: non-digits after the run are skipped,
// the first non-digit before it ends the walk ("0x1F" gives 31). No sign.
int32_t HexTextToInt(const char* text);
// The same with octal digits, at most the last 11 (the eleventh gives the top
// two bits).
int32_t OctalTextToInt(const char* text);

// The wide twins.
int32_t TextToIntWide(const char16_t* text);
int32_t TextToLongWide(const char16_t* text, const char16_t** end, int32_t base);
uint32_t TextToULongWide(const char16_t* text, const char16_t** end, int32_t base);
Fixed TextToFixedWide(const char16_t* text, const char16_t** end);
char16_t* IntToTextWide(int32_t value, char16_t* output, int32_t base);
char16_t* LongToTextWide(int32_t value, char16_t* output, int32_t base);
char16_t* UIntToTextWide(uint32_t value, char16_t* output, int32_t base);
int32_t HexTextToIntWide(const char16_t* text);
int32_t OctalTextToIntWide(const char16_t* text);
