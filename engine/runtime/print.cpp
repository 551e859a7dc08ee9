// Formatted output: the argument-list source of the formatter core and the
// string and stream front ends.
#include "engine/runtime/print.h"

#include <cstddef>

#include "engine/base/engine_assert.h"
#include "engine/runtime/file.h"
#include "engine/runtime/format_core.h"

namespace {

// The formatter's arguments from a va_list, in order.
class ArgumentList {
public:
    // Works on its own copy of the list, so the caller still owns args and must end it; the
    // destructor ends only the copy.
    explicit ArgumentList(va_list args) { va_copy(list, args); }
    ~ArgumentList() { va_end(list); }
    // Copying is disabled because a member-wise copy would not go through va_copy, yet its
    // destructor would call va_end.
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    // Each read advances the list, so reads must follow the format's order and types. Characters
    // arrive here too, as variadic calls promote them to int.
    uint32_t Int() { return static_cast<uint32_t>(va_arg(list, int)); }
    const char* Text() { return va_arg(list, const char*); }
    const char16_t* WideText() { return va_arg(list, const char16_t*); }

private:
    va_list list;
};

// As a capacity this is the largest size_t, so the output's limit never cuts in and the caller's
// buffer must be big enough.
constexpr size_t UNBOUNDED = ~size_t{0};
constexpr size_t FILE_BUFFER = 260;
constexpr size_t FILE_BUFFER_WIDE = 258;

}  // namespace

namespace format_core {

size_t FormatInto(char* buffer, size_t room, const char* format, va_list args)
{
    ArgumentList list(args);
    // One character is held back for the terminator that Format writes after the text. A room of 0
    // would wrap to UNBOUNDED, hence the minimum of 1.
    return Format(buffer, room - 1, format, list);
}

size_t FormatIntoWide(char16_t* buffer, size_t room, const char16_t* format, va_list args)
{
    ArgumentList list(args);
    return Format(buffer, room - 1, format, list);
}

}  // namespace format_core

int32_t FormatText(char* output, const char* format, va_list args)
{
    ArgumentList list(args);
    return static_cast<int32_t>(format_core::Format(output, UNBOUNDED, format, list));
}

int32_t PrintToString(char* output, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int32_t count = FormatText(output, format, args);
    va_end(args);
    return count;
}

int32_t PrintToFileV(File* file, const char* format, va_list args)
{
    TOVI_ASSERT(file != nullptr);
    char buffer[FILE_BUFFER];
    size_t count = format_core::FormatInto(buffer, sizeof buffer, format, args);
    // Returning here keeps an empty text from reaching the stream at all.
    if (count == 0) {
        return -1;
    }
    return static_cast<int32_t>(FileWrite(buffer, static_cast<uint32_t>(count), file));
}

int32_t PrintToFile(File* file, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int32_t written = PrintToFileV(file, format, args);
    va_end(args);
    return written;
}

int32_t FormatTextWide(char16_t* output, const char16_t* format, va_list args)
{
    ArgumentList list(args);
    return static_cast<int32_t>(format_core::Format(output, UNBOUNDED, format, list));
}

int32_t PrintToStringWide(char16_t* output, const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int32_t count = FormatTextWide(output, format, args);
    va_end(args);
    return count;
}

int32_t PrintToFileWideV(File* file, const char16_t* format, va_list args)
{
    TOVI_ASSERT(file != nullptr);
    char16_t buffer[FILE_BUFFER_WIDE];
    // The room is counted in units, not bytes: sizeof buffer would be 516 and allow writes past
    // the 258 units.
    size_t count = format_core::FormatIntoWide(buffer, FILE_BUFFER_WIDE, format, args);
    if (count == 0) {
        return -1;
    }
    // At most 257 units are formatted, so 514 of these 516 bytes can be used.
    unsigned char bytes[2 * FILE_BUFFER_WIDE];
    // Splitting by value puts the low byte first whatever the host's byte order: 0x20AC goes out
    // as AC, 20. The terminator is not included.
    for (size_t i = 0; i < count; ++i) {
        bytes[2 * i] = static_cast<unsigned char>(buffer[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(buffer[i] >> 8);
    }
    return static_cast<int32_t>(FileWriteItems(bytes, static_cast<uint32_t>(2 * count), 1, file));
}

int32_t PrintToFileWide(File* file, const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int32_t written = PrintToFileWideV(file, format, args);
    va_end(args);
    return written;
}
