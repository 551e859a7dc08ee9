// The formatter's core: the walk over the format, the conversion specification
// and the field step, one template for narrow and wide text and for any source
// of arguments (an argument list, or a table of slots in the fuzz target).
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/platform/os_text.h"
#include "engine/runtime/digits.h"

// Working limits: the text of one converted value (only %s and %S can be longer
// than a few characters) is cut to its first FORMAT_VALUE_MAX characters, and a
// whole field (padding, prefix and value) to its first FORMAT_FIELD_MAX.
inline constexpr size_t FORMAT_VALUE_MAX = 259;
inline constexpr size_t FORMAT_FIELD_MAX = 255;

namespace format_core {

// Formats into buffer, whose room (terminator included, at least 1) bounds the
// text: what does not fit is cut. Returns the characters written. The front
// ends with local buffers use these.
size_t FormatInto(char* buffer, size_t room, const char* format, va_list args);
size_t FormatIntoWide(char16_t* buffer, size_t room, const char16_t* format, va_list args);

// The output: characters past the capacity are dropped, never written.
template <typename Char>
struct Output {
    Char* text;
    size_t capacity;  // characters, terminator not counted
    size_t count = 0;

    void Put(Char c)
    {
        if (count < capacity) {
            text[count++] = c;
        }
    }
    void Repeat(Char c, size_t n)
    {
        n = std::min(n, capacity - count);
        for (size_t i = 0; i < n; ++i) {
            text[count + i] = c;
        }
        count += n;
    }
    template <typename Source>
    void Copy(const Source* source, size_t n)
    {
        n = std::min(n, capacity - count);
        for (size_t i = 0; i < n; ++i) {
            text[count + i] = static_cast<Char>(source[i]);
        }
        count += n;
    }
};

struct ConversionSpec {
    uint32_t flag = 0;  // one of # + - 0 and blank, or 0 for none
    int32_t width = -1;
    int32_t precision = -1;
    uint32_t letter = 0;
};

// Reads the conversion specification after a %; width and precision take every digit and
// wrap in 32 bits, as TextToInt does. False when the format ends before its
// conversion letter, which then ends the format as a lone % does.
template <typename Char>
bool ReadSpec(const Char*& p, ConversionSpec& spec)
{
    uint32_t c = CharUnit(*p);
    if (c == '#' || c == '+' || c == '-' || c == '0' || c == ' ') {
        spec.flag = c;
        ++p;
    }
    if (CharUnit(*p) - '0' < 10) {
        spec.width = static_cast<int32_t>(ReadDecimalDigits(p));
    }
    if (*p == '.') {
        ++p;
        if (CharUnit(*p) - '0' < 10) {
            spec.precision = static_cast<int32_t>(ReadDecimalDigits(p));
        }
    }
    if (*p == 0) {
        return false;
    }
    spec.letter = CharUnit(*p++);
    return true;
}

// The field step: width padding, prefix, precision padding, then the value cut to
// its first min(length, precision) characters, or min(length, width) with only a
// width. pad is 0 for the letters that get no padding; the prefix has at most two
// characters. The whole field stops at FORMAT_FIELD_MAX characters.
template <typename Char>
void PutField(Output<Char>& out, const Char* value, size_t length, const ConversionSpec& spec,
              Char pad, const char* prefix)
{
    size_t room = FORMAT_FIELD_MAX;
    auto take = [&room](int64_t wanted) {
        size_t n = wanted <= 0 ? 0 : std::min(static_cast<size_t>(wanted), room);
        room -= n;
        return n;
    };
    int64_t valueLength = static_cast<int64_t>(length);
    if (pad != 0 && spec.width != -1) {
        out.Repeat(pad, take(int64_t{spec.width} -
                             (spec.precision == -1 ? valueLength : int64_t{spec.precision})));
    }
    out.Copy(prefix, take(prefix[0] == 0 ? 0 : prefix[1] == 0 ? 1 : 2));
    if (pad != 0 && spec.precision != -1) {
        out.Repeat(pad, take(int64_t{spec.precision} - valueLength));
    }
    int64_t keep = spec.precision != -1 ? std::min<int64_t>(valueLength, spec.precision)
                   : spec.width != -1   ? std::min<int64_t>(valueLength, spec.width)
                                        : valueLength;
    out.Copy(value, take(keep));
}

// The length of a text, counting no further than FORMAT_VALUE_MAX.
template <typename Text>
size_t BoundedLength(const Text* text)
{
    size_t length = 0;
    while (length < FORMAT_VALUE_MAX && text[length] != 0) {
        ++length;
    }
    return length;
}

// Converts one conversion specification; Args gives Int() (the next 32-bit slot), Text()
// and WideText() (the next string pointer).
template <typename Char, typename Args>
void Convert(Output<Char>& out, const ConversionSpec& spec, Args& args)
{
    constexpr bool wide = std::is_same_v<Char, char16_t>;
    Char digits[DIGITS_MAX + 1];
    Char* digitsEnd = digits + DIGITS_MAX + 1;
    const Char* value = nullptr;
    size_t length = 0;
    Char pad = 0;
    const char* prefix = "";
    switch (spec.letter) {
    case 'd':
    case 'i': {
        auto number = static_cast<int32_t>(args.Int());
        uint32_t magnitude = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
        Char* first = WriteDigitsBefore(digitsEnd, magnitude, 10, 'a');
        if (number < 0) {
            *--first = '-';
        }
        value = first;
        if (spec.letter == 'd') {
            pad = '0';
            if (spec.flag == '+' && number >= 0) {
                prefix = "+";
            }
        }
        break;
    }
    case 'u':
        value = WriteDigitsBefore(digitsEnd, args.Int(), 10, 'a');
        break;
    case 'x':
    case 'X':
    case 'o': {
        bool octal = spec.letter == 'o';
        value = WriteDigitsBefore(digitsEnd, args.Int(), octal ? 8 : 16, 'A');
        pad = ' ';
        if (spec.flag == '#') {
            prefix = octal ? "0" : spec.letter == 'x' ? "0x" : "0X";
        }
        break;
    }
    case 's':
        if constexpr (wide) {
            value = args.WideText();
        } else {
            value = args.Text();
        }
        length = BoundedLength(value);
        pad = ' ';
        break;
    case 'S': {
        Char converted[FORMAT_VALUE_MAX];
        if constexpr (wide) {
            const char* narrow = args.Text();
            length = OsNarrowToWide(narrow, BoundedLength(narrow), converted, FORMAT_VALUE_MAX);
        } else {
            const char16_t* source = args.WideText();
            length = OsWideToNarrow(source, BoundedLength(source), converted, FORMAT_VALUE_MAX);
        }
        PutField(out, converted, length, spec, Char{0}, prefix);
        return;
    }
    case 'c':
        if constexpr (wide) {
            digits[0] = static_cast<Char>(args.Int());
            PutField(out, digits, 1, spec, Char{' '}, prefix);
        } else {
            out.Put(static_cast<Char>(args.Int()));
        }
        return;
    default:
        return;  // not a conversion: consumed, writes nothing, takes no argument
    }
    if (spec.letter != 's') {
        length = static_cast<size_t>(digitsEnd - value);
    }
    PutField(out, value, length, spec, pad, prefix);
}

// The walk over the format; returns the characters written, terminator not
// counted. The text is always terminated.
template <typename Char, typename Args>
size_t Format(Char* text, size_t capacity, const Char* format, Args& args)
{
    Output<Char> out{text, capacity};
    const Char* p = format;
    while (*p != 0) {
        if (*p != '%') {
            const Char* run = p;
            while (*p != 0 && *p != '%') {
                ++p;
            }
            out.Copy(run, static_cast<size_t>(p - run));
            continue;
        }
        if (p[1] == '%') {
            out.Put('%');
            p += 2;
            continue;
        }
        ++p;
        ConversionSpec spec;
        if (!ReadSpec(p, spec)) {
            break;
        }
        Convert(out, spec, args);
    }
    text[out.count] = 0;
    return out.count;
}

}  // namespace format_core
