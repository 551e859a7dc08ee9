// A verifying worker: a process of its own (the game's state is global), fed
// runs by the server over its standard input and answering on its standard
// output, one run at a time, until its input closes.
#pragma once

#include <cstdint>

// The worker's loop; returns the process's exit status.
int RunVerifyWorker(int32_t maxFrames);
