// Debugger output: the debug print front ends over the OS debugger channel.
#include "engine/runtime/debug_print.h"

#include <algorithm>
#include <cstddef>

#include "engine/platform/os_debug.h"
#include "engine/runtime/format_core.h"
#include "engine/runtime/text.h"

namespace {

// Each room counts the terminator. The narrow array is sized for the larger of its two users:
// DebugPrint passes 260, while DebugPrintV passes 256 and leaves the last four characters unused.
constexpr size_t DEBUG_BUFFER = 260;
constexpr size_t DEBUG_BUFFER_WIDE = 258;
constexpr size_t DEBUG_BUFFER_LIST = 256;

// room must not exceed DEBUG_BUFFER, since the formatter is given room and not the array's real
// size.
int32_t SendNarrow(const char* format, va_list args, size_t room)
{
    char buffer[DEBUG_BUFFER];
    format_core::FormatInto(buffer, room, format, args);
    return DebugPutString(buffer);
}

int32_t SendWide(const char16_t* format, va_list args, size_t room)
{
    char16_t buffer[DEBUG_BUFFER_WIDE];
    format_core::FormatIntoWide(buffer, room, format, args);
    return DebugPutStringWide(buffer);
}

}  // namespace

int32_t DebugPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    SendNarrow(format, args, DEBUG_BUFFER);
    va_end(args);
    return 0;
}

// The caller started args and must also end it, as no va_end runs here.
int32_t DebugPrintV(const char* format, va_list args) { return SendNarrow(format, args, DEBUG_BUFFER_LIST); }

int32_t DebugPutString(const char* text)
{
    OsDebugOutput(text);
    return 0;
}

int32_t DebugPutChar(char c)
{
    // The output call takes no length, so the character needs a terminator of its own.
    const char text[2] = {c, 0};
    OsDebugOutput(text);
    return 1;
}

int32_t DebugPrintWide(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    SendWide(format, args, DEBUG_BUFFER_WIDE);
    va_end(args);
    return 0;
}

int32_t DebugPrintWideV(const char16_t* format, va_list args)
{
    return SendWide(format, args, DEBUG_BUFFER_LIST);
}

int32_t DebugPutStringWide(const char16_t* text)
{
    // Three bytes per unit hold any UTF-16 text in UTF-8.
    char narrow[3 * DEBUG_BUFFER_WIDE + 1];
    // The longest piece, 258 units, needs at most 3 * 258 = 774 bytes, which leaves the last of
    // the 775 bytes for the terminator.
    size_t length = std::min(TextLengthWide(text), DEBUG_BUFFER_WIDE);
    narrow[OsWideToNarrow(text, length, narrow, 3 * length)] = 0;
    OsDebugOutput(narrow);
    return 0;
}

int32_t DebugPutCharWide(char16_t c)
{
    const char16_t text[2] = {c, 0};
    DebugPutStringWide(text);
    return 1;
}
