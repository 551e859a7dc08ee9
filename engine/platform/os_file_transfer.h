// The loop of the file backends' reads and writes: a system call may move
// fewer bytes than asked (Linux moves at most about 2 GiB in one, a pipe or a
// signal cuts one short), so a transfer takes as many calls as it needs.
#pragma once

#include <cstdint>

// What one system call may move of the remaining bytes: all of them, or the
// cap that OsFileSetTransferCap set.
uint32_t OsFileTransferPortion(uint32_t remaining);

// Moves count bytes with calls of transfer(done, portion), which returns the
// bytes one system call moved, 0 at the end of the file, or below 0 on a
// failure. Stores the bytes moved; false on a failure.
template <typename Transfer>
bool OsFileTransferAll(uint32_t count, uint32_t* transferred, Transfer transfer)
{
    uint32_t done = 0;
    bool ok = true;
    while (done < count) {
        const int64_t moved = transfer(done, OsFileTransferPortion(count - done));
        if (moved <= 0) {
            ok = moved == 0;
            break;
        }
        done += static_cast<uint32_t>(moved);
    }
    *transferred = done;
    return ok;
}
