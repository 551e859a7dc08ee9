// The operating system's text services: conversion between wide (UTF-16) texts
// and the narrow code page, and the code page's text order. One definition per OS
// backend (posix: the narrow code page is UTF-8; win32: the ANSI code page).
#pragma once

#include <cstddef>

// Converts length UTF-16 units (no terminator needed) to the narrow code page,
// writing at most capacity bytes and no terminator; stops before the first
// character whose bytes would not fit. A unit with no narrow form becomes '?'.
// Returns the bytes written. Called by WideToNarrow and the formatters' %S.
size_t OsWideToNarrow(const char16_t* wide, size_t length, char* output, size_t capacity);

// Converts length narrow bytes (no terminator needed) to UTF-16, writing at most
// capacity units and no terminator; stops before the first character whose units
// would not fit. A byte that starts no valid character becomes U+FFFD. Returns
// the units written. Called by NarrowToWide and the wide formatter's %S.
size_t OsNarrowToWide(const char* text, size_t length, char16_t* output, size_t capacity);

// Compares two narrow texts character by character in the code page's order:
// below 0, 0 or above 0. Called by CompareTextMb (file search).
int OsCompareTextMb(const char* a, const char* b);
