// The score server's answer as the game reads it: any status and body give
// exactly one short line, the rank line only for a 201 that has the numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/score/score_answer.h"
#include "engine/base/engine_assert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    // The first two bytes pick the status.
    const int status = (data[0] << 8 | data[1]) % 600;
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string line = AnswerLine("http://127.0.0.1:8080", {status, body});
    TOVI_ASSERT(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
    TOVI_ASSERT(line.size() < 400);
    if (line.starts_with("drelk: rank ")) {
        TOVI_ASSERT(status == 201);
    } else {
        TOVI_ASSERT(line.starts_with("drelk: the score server did not rank the game: "));
    }
    return 0;
}
