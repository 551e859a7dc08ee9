// The failure path of TOVI_ASSERT.
#include "engine/base/engine_assert.h"

#include <cstdio>
#include <cstdlib>

namespace tovi {

void AssertFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "tovi: assertion failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace tovi
