// The page's prover: a module of its own (a WASI reactor on the headless
// platform) that replays a kept run and says whether it ends its game with the
// stated score and height. The game module cannot: its state is the game's.
#include <string>

#include "capture/run.h"
#include "replay/proving_frames.h"
#include "replay/run_playback.h"

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

std::string inbox;

}  // namespace

// A buffer of size bytes for the page to write the run's text into.
PAGE_EXPORT("prover_inbox") char* ProverInbox(uint32_t size)
{
    inbox.assign(size, '\0');
    return inbox.data();
}

// 1 when the run in the inbox is proved by its replay, else 0.
PAGE_EXPORT("prover_prove") int32_t ProverProve()
{
    RecordedRun run;
    ScriptError error;
    std::string why;
    return ParseRun(inbox, run, error) && VerifyRun(run, ProvingFrames(run), why) ? 1 : 0;
}
