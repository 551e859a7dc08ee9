// File search and paths: the directory part of a path, and a depth-first search
// of a directory tree for a file name. Paths use the backslash.
#pragma once

#include <cstdint>

// The capacity of a path the search builds or returns, terminator included; an
// output buffer of the search must hold this many characters.
inline constexpr uint32_t FILE_SEARCH_PATH_CAPACITY = 260;

// Writes the path up to and including its last backslash into output (the empty
// text when there is none or it is the first character); returns output, which
// must hold the path.
char* DirectoryOf(char* output, const char* path);

// Searches directory and below, depth-first in the order the system lists
// entries, for a file (not a directory) named exactly name, case-sensitive. On
// success writes directory\...\name into output and returns true; otherwise
// returns false with output untouched. Links to directories are not entered, and
// entries whose path would not fit in FILE_SEARCH_PATH_CAPACITY are skipped.
bool FindFileInTree(const char* directory, const char* name, char* output);

// Searches the tree under the current directory for the name in the buffer and,
// when found, overwrites the buffer with the found path; returns the buffer
// either way. The buffer must hold FILE_SEARCH_PATH_CAPACITY characters.
char* FindFileFromCurrentDir(char* name);
