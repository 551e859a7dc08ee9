// Debugger output: formatted text and single characters sent to the attached
// debugger's output (the standard error stream on Linux). Nothing in the engine
// calls these at run time; they are for a developer's own traces.
#pragma once

#include <cstdarg>
#include <cstdint>

// Formats as PrintToString into a 260-character buffer (a longer text is cut to
// 259 characters) and sends it; returns 0.
int32_t DebugPrint(const char* format, ...);
// The same from an argument list, with a 256-character buffer; returns 0.
int32_t DebugPrintV(const char* format, va_list args);
// Sends the text; returns 0.
int32_t DebugPutString(const char* text);
// Sends one character; returns 1.
int32_t DebugPutChar(char c);

// The wide twins format into 258 units (256 for the argument-list form) and send
// the text converted to the narrow code page, so wide traces reach the debugger
// too; DebugPutStringWide sends at most the text's first 258 units.
int32_t DebugPrintWide(const char16_t* format, ...);
int32_t DebugPrintWideV(const char16_t* format, va_list args);
int32_t DebugPutStringWide(const char16_t* text);
int32_t DebugPutCharWide(char16_t c);
