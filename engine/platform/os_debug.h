// The operating system's debugger output: one definition per OS backend.
#pragma once

// Sends a zero-terminated text, as it is, to the attached debugger's output (the
// standard error stream where there is no such channel). Called by
// DebugPutString, DebugPutChar and the debug print front ends.
void OsDebugOutput(const char* text);
