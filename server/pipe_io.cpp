// Whole reads and writes on the pipes between the server and its workers.
#include "server/pipe_io.h"

#include <unistd.h>

#include <cerrno>

// Loops over write and read, which may move fewer bytes than asked, until the whole size is
// through.
bool WriteAll(int fd, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        // An interrupted call moved nothing, so it is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool ReadExactly(int fd, std::string& text, size_t size)
{
    // After a failure text still has size bytes, of which only the first got were read, so callers
    // must not use it.
    text.resize(size);
    size_t got = 0;
    while (got < size) {
        ssize_t n = read(fd, text.data() + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}
