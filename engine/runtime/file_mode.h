// The mode texts of the stream opens, shared by the narrow and wide opens.
#pragma once

#include "engine/runtime/file.h"

struct FileMode {
    bool valid;   // false: a character outside r t b w a +
    bool write;   // write-only stream; otherwise read-only
    bool create;  // create the file, or truncate an existing one
    bool append;  // start at the end of the file
};

// Reads the mode one character at a time until its terminator.
template <typename Char>
FileMode ParseFileMode(const Char* mode)
{
    FileMode flags{true, false, false, false};
    for (; *mode != 0; ++mode) {
        switch (*mode) {
        case 'r':
        case 't':
        case 'b':  // every stream is raw bytes
            break;
        case 'w': flags.write = flags.create = true; break;
        case 'a': flags.write = flags.append = true; break;
        case '+': flags.write = true; break;
        default: return FileMode{false, false, false, false};
        }
    }
    return flags;
}

// Opens path with a parsed mode: the second half of FileOpen.
File* FileOpenWithMode(const char* path, FileMode mode);
