// A verifying worker process.
#include "server/verify_worker.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "server/verify_messages.h"

namespace {

// Reads exactly size bytes into text; false at the end of the input.
bool ReadExactly(std::string& text, size_t size)
{
    text.resize(size);
    size_t got = 0;
    while (got < size) {
        ssize_t n = read(STDIN_FILENO, text.data() + got, size - got);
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

// Reads the decimal length line of a request; false at the end of the input
// or when the line is not a length the worker takes.
bool ReadLength(size_t& length)
{
    std::string digits;
    char c;
    for (;;) {
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0 || digits.size() > 8) {
            return false;
        }
        if (c == '\n') {
            break;
        }
        digits.push_back(c);
    }
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    return status == std::errc() && end == digits.data() + digits.size() &&
           length <= VERIFY_REQUEST_MAX_BYTES;
}

bool WriteAll(const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = write(STDOUT_FILENO, text.data() + sent, text.size() - sent);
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

}  // namespace

int RunVerifyWorker(int32_t maxFrames)
{
    std::string run;
    size_t length = 0;
    while (ReadLength(length) && ReadExactly(run, length)) {
        if (!WriteAll(FormatVerifyAnswer(CheckRun(run, maxFrames)))) {
            return 1;
        }
    }
    return 0;
}
