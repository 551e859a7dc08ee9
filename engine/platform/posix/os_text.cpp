// Text services on Linux: the narrow code page is UTF-8, compared byte by byte.
#include "engine/platform/os_text.h"

#include <cstdint>
#include <cstring>

namespace {

// Converts text between UTF-16 and UTF-8 by way of code points: one direction joins surrogate
// pairs and passes each code point to EncodeUtf8, the other takes code points from DecodeUtf8 and
// splits those above U+FFFF into pairs. Both loops stop before a character that does not fit
// whole, return the number of units written and add no terminating zero. Malformed input does not
// end a conversion: it becomes '?' in UTF-8 and U+FFFD in UTF-16.
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The UTF-8 bytes of a code point; returns their count (1 to 4).
size_t EncodeUtf8(char32_t code, unsigned char* bytes)
{
    if (code < 0x80) {
        bytes[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (code < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 2;
    }
    // U+20AC becomes E2 82 AC: the top 4 bits go into the lead, then 6 bits into each following
    // byte.
    if (code < 0x10000) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 4;
}

// Decodes one UTF-8 character of at most `available` bytes; stores how many bytes
// it used. Overlong forms, encoded surrogates, values above U+10FFFF and cut
// sequences give U+FFFD for their first byte alone.
char32_t DecodeUtf8(const unsigned char* bytes, size_t available, size_t* used)
{
    *used = 1;
    // Read before available is looked at, so the caller must have at least one byte left.
    unsigned char lead = bytes[0];
    if (lead < 0x80) {
        return lead;
    }
    size_t count;
    char32_t code, smallest;
    if ((lead & 0xE0) == 0xC0) {
        count = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return REPLACEMENT_CHARACTER;
    }
    // Must come before the loop, which would otherwise read past the end of the text.
    if (count > available) {
        return REPLACEMENT_CHARACTER;
    }
    for (size_t i = 1; i < count; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) {
            return REPLACEMENT_CHARACTER;
        }
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    // The bytes C0 AF decode to 0x2F, below the 0x80 that two bytes start at, and are refused as
    // overlong.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return REPLACEMENT_CHARACTER;
    }
    *used = count;
    return code;
}

}  // namespace

size_t OsWideToNarrow(const char16_t* wide, size_t length, char* output, size_t capacity)
{
    size_t written = 0;
    for (size_t i = 0; i < length; ++i) {
        char32_t code = wide[i];
        if (IsHighSurrogate(code) && i + 1 < length && IsLowSurrogate(wide[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
            code = '?';  // an unpaired surrogate has no UTF-8 form
        }
        unsigned char bytes[4];
        size_t count = EncodeUtf8(code, bytes);
        // written never passes capacity, so the subtraction cannot wrap. Stopping here, not
        // skipping, keeps the output an unbroken beginning of the text.
        if (count > capacity - written) {
            break;
        }
        std::memcpy(output + written, bytes, count);
        written += count;
    }
    return written;
}

size_t OsNarrowToWide(const char* text, size_t length, char16_t* output, size_t capacity)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t written = 0;
    size_t i = 0;
    while (i < length) {
        size_t used;
        char32_t code = DecodeUtf8(bytes + i, length - i, &used);
        if (code >= 0x10000) {
            if (capacity - written < 2) {
                break;
            }
            // 0x1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten 0x200 give D83D DE00.
            code -= 0x10000;
            output[written++] = static_cast<char16_t>(0xD800 + (code >> 10));
            output[written++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            if (written == capacity) {
                break;
            }
            output[written++] = static_cast<char16_t>(code);
        }
        // At least 1 even for malformed bytes, so the loop always moves on.
        i += used;
    }
    return written;
}

// UTF-8's byte order is the order of its code points.
int OsCompareTextMb(const char* a, const char* b) { return std::strcmp(a, b); }
