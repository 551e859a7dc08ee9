// Whole reads and writes on the pipes between the server and its workers.
#pragma once

#include <string>

// Writes all of text to fd, going on after interruptions; false when fd fails.
bool WriteAll(int fd, const std::string& text);

// Reads exactly size bytes of fd into text; false at the end of the input or
// on an error.
bool ReadExactly(int fd, std::string& text, size_t size);
