// The page's run: the recorder's script read back as a run, cut at the end of
// the game it is kept for.
#include "app/web/page_run.h"

#include <algorithm>

#include "drelk_version.h"

void PageRun::KeyReached(uint32_t virtualKey, bool down)
{
    recorder.KeyReached(virtualKey, down);
}

void PageRun::FrameRan(const Engine&)
{
    watch.FrameRan(recorder.FramesRun());
    recorder.FrameRan();
}

bool PageRun::LastGame(RecordedRun& run, std::string& error) const
{
    if (watch.Games().empty()) {
        error = "no game has ended yet";
        return false;
    }
    // The recorder writes every key as a script key, so its script always reads.
    ScriptError scriptError;
    if (!ParseRun(recorder.ScriptText("played in the page"), run, scriptError)) {
        error = "the page's run does not read back: " + scriptError.message;
        return false;
    }
    const RunGame& game = watch.Games().back().game;
    std::erase_if(run.events, [&](const ScriptEvent& event) { return event.frame > game.endFrame; });
    run.header.present = true;
    run.header.program = "drelk " DRELK_VERSION;
    run.header.hasGame = true;
    run.header.game = game;
    return true;
}

PageRun& ThePageRun()
{
    static PageRun run;
    return run;
}
