// The transfer cap of the file backends, a test hook.
#include "engine/platform/os_file_transfer.h"

#include "engine/platform/os_file.h"

namespace {

uint32_t transferCap = 0;  // 0: no cap

}  // namespace

void OsFileSetTransferCap(uint32_t bytes)
{
    transferCap = bytes;
}

uint32_t OsFileTransferPortion(uint32_t remaining)
{
    return transferCap != 0 && remaining > transferCap ? transferCap : remaining;
}
