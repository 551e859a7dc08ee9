// A replay as the tool runs it.
#include "tools/drelk-replay/run_replay.h"

#include <algorithm>

#include "game/game_state.h"
#include "tools/drelk-replay/frame_trace.h"
#include "tools/drelk-replay/game_invariants.h"
#include "tools/drelk-replay/trace_capture.h"

// Plays the session one frame at a time: the source fills a cleared event list, the session runs
// it, and the game's globals are then read for the climb, the trace and the checks.
ReplayOutcome RunReplay(ReplaySession& session, EventSource& source, int32_t frames,
                        std::FILE* trace, bool check)
{
    ReplayOutcome outcome;
    std::vector<ScriptEvent> events;
    for (int32_t frame = 0; frame < frames; ++frame) {
        events.clear();
        source.EventsForFrame(frame, events);
        session.RunFrame(events);
        outcome.framesRun = frame + 1;
        // Frame 0 sets the maximum instead of competing with the initial 0, so a climb that stays
        // at -58 is reported as -58.
        outcome.highestClimb = frame == 0 ? climbHeight : std::max(outcome.highestClimb, climbHeight);
        if (trace) {
            std::string line = FormatTraceLine(
                CaptureTraceFields(frame, session.FrameBuffer(), session.Width() * session.Height()));
            if (std::fwrite(line.data(), 1, line.size(), trace) != line.size()) {
                outcome.traceWriteFailed = true;
                return outcome;
            }
        }
        // Comes after the trace write, so the trace already holds the violating frame's line.
        if (check && !CheckGameInvariants(outcome.violation)) {
            return outcome;
        }
        if (session.QuitRequested()) {
            outcome.quit = true;
            return outcome;
        }
    }
    return outcome;
}
