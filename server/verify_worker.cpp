// A verifying worker process.
#include "server/verify_worker.h"

#include <unistd.h>

#include <charconv>
#include <string>

#include "server/pipe_io.h"
#include "server/verify_messages.h"

namespace {

// Reads the decimal length line of a request; false at the end of the input
// or when the line is not a length the worker takes.
bool ReadLength(size_t& length)
{
    std::string digits;
    std::string character;
    for (;;) {
        if (!ReadExactly(STDIN_FILENO, character, 1) || digits.size() > 8) {
            return false;
        }
        if (character[0] == '\n') {
            break;
        }
        digits += character;
    }
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    return status == std::errc() && end == digits.data() + digits.size() &&
           length <= VERIFY_REQUEST_MAX_BYTES;
}

}  // namespace

int RunVerifyWorker(int32_t maxFrames)
{
    std::string run;
    size_t length = 0;
    while (ReadLength(length) && ReadExactly(STDIN_FILENO, run, length)) {
        if (!WriteAll(STDOUT_FILENO, FormatVerifyAnswer(CheckRun(run, maxFrames)))) {
            return 1;
        }
    }
    return 0;
}
