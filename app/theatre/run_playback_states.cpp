// Playing a run to any frame from saved states.
#include "app/theatre/run_playback_states.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/key_map.h"
#include "game/game_snapshot.h"
#include "game/game_state.h"
#include "game/game_step.h"

namespace {

// The frame whose quit key would end the program (its release while held),
// or -1 when the run never quits.
int32_t QuitFrame(const std::vector<ScriptEvent>& events)
{
    // Starts as not held, so a release with no press before it does not count as quitting.
    bool held = false;
    for (const ScriptEvent& event : events) {
        if (KeyToSlot(event.virtualKey) != KEY_4) {
            continue;
        }
        if (!event.down && held) {
            return event.frame;
        }
        held = event.down;
    }
    return -1;
}

}  // namespace

RunPlaybackStates::RunPlaybackStates(Engine& app, RecordedRun recorded) : app(app), run(std::move(recorded))
{
    quitFrame = QuitFrame(run.events);
    const int32_t throughLastEvent = run.events.empty() ? 1 : run.events.back().frame + 1;
    // A quit release on frame 101 gives 102 frames, numbered 0 to 101; a run without events still
    // has frame 0.
    frameCount = std::max(1, quitFrame >= 0 ? quitFrame + 1 : throughLastEvent);
    firstEventOf.assign(static_cast<size_t>(frameCount) + 1, run.events.size());
    // Walks backwards so that the first event of a frame is written last and its index stays.
    for (size_t i = run.events.size(); i-- > 0;) {
        const int32_t frame = run.events[i].frame;
        if (frame < frameCount) {
            firstEventOf[static_cast<size_t>(frame)] = i;
        }
    }
    // A frame without events starts where the next frame's events start.
    for (size_t frame = static_cast<size_t>(frameCount); frame-- > 0;) {
        // Events on frames 0, 0 and 3 give 4 frames and the table 0, 3, 3, 2, 3, which this pass
        // turns into 0, 2, 2, 2, 3. Frame 1 then spans from 2 to 2, which is no events.
        firstEventOf[frame] = std::min(firstEventOf[frame], firstEventOf[frame + 1]);
    }

    // Program start, as the game's Init and the engine's Launch leave it.
    GameStateRestart();
    // Set before the first state is saved, because a seek back to frame 0 starts from that state
    // and does not come through here again.
    if (run.header.hasStartBest) {
        highScore = run.header.startBestScore;
        highScoreHeight = run.header.startBestHeight;
    }
    GameReset();
    *app.input = Input();
    // Taken before frame 0 steps, which sets the rule PrepareNext and Seek count on: a state holds
    // the game before its frame's events are applied.
    states.push_back(SaveGameSnapshot(app));
    StepWithPicture(0);
}

void RunPlaybackStates::ApplyEvents(int32_t frame)
{
    Input& input = *app.input;
    for (size_t i = firstEventOf[static_cast<size_t>(frame)]; i < firstEventOf[static_cast<size_t>(frame) + 1]; ++i) {
        const ScriptEvent& event = run.events[i];
        const int32_t slot = KeyToSlot(event.virtualKey);
        if (event.down) {
            input.KeyDown(slot);
        } else if (slot != KEY_4 || !input.IsHeld(KEY_4)) {
            input.KeyUp(slot);
        }
        // The quit key's release ends the program, not the run: its frame
        // is the run's last, played as the replay tool plays it, but its
        // slot is one the game reads only to quit.
    }
}

// Must change the game exactly as StepWithPicture does, leaving out just the drawing calls;
// otherwise a frame reached by a seek would differ from the same frame reached by playing.
void RunPlaybackStates::StepWithoutPicture(int32_t frame)
{
    ApplyEvents(frame);
    app.Update();
    app.input->EndFrame();
    shown = frame;
}

void RunPlaybackStates::StepWithPicture(int32_t frame)
{
    ApplyEvents(frame);
    app.Update();
    app.BeforeDraw();
    app.Draw();
    app.AfterDraw();
    app.input->EndFrame();
    shown = frame;
}

// Leaves shown untouched, so the caller has to step a frame or set shown itself before the two
// agree again.
void RunPlaybackStates::RestoreState(size_t index)
{
    // Only states this object saved come back here.
    [[maybe_unused]] const bool restored = RestoreGameSnapshot(states[index], app);
}

// Continues from the last saved state, not from the frame shown. With two states saved it plays
// frames 300 to 599 and saves the state before frame 600. The game is left there, so callers must
// put it back or seek on, and the new state's frame must lie inside the run.
void RunPlaybackStates::PrepareNext()
{
    const int32_t start = static_cast<int32_t>(states.size() - 1) * THEATRE_STATE_INTERVAL;
    RestoreState(states.size() - 1);
    for (int32_t frame = start; frame < start + THEATRE_STATE_INTERVAL; ++frame) {
        StepWithoutPicture(frame);
    }
    states.push_back(SaveGameSnapshot(app));
}

void RunPlaybackStates::PrepareThrough(int32_t frame)
{
    // Frame 299 needs one state and frame 300 needs two.
    const size_t needed = static_cast<size_t>(frame / THEATRE_STATE_INTERVAL) + 1;
    while (states.size() < needed) {
        PrepareNext();
    }
}

bool RunPlaybackStates::PrepareAhead()
{
    const int32_t nextStart = static_cast<int32_t>(states.size()) * THEATRE_STATE_INTERVAL;
    // A run of 600 frames is done with two states, since a third would belong to frame 600, past
    // its end.
    if (nextStart >= frameCount) {
        return false;
    }
    // PrepareNext moves the game and overwrites shown, so both are kept here and put back. It
    // draws nothing, so the picture needs no redrawing.
    const std::vector<uint8_t> shownState = SaveGameSnapshot(app);
    const int32_t shownFrame = shown;
    PrepareNext();
    [[maybe_unused]] const bool restored = RestoreGameSnapshot(shownState, app);
    shown = shownFrame;
    return true;
}

void RunPlaybackStates::Advance(int32_t count)
{
    const int32_t last = std::min(frameCount - 1, shown + count);
    for (int32_t frame = shown + 1; frame < last; ++frame) {
        StepWithoutPicture(frame);
    }
    // From frame 10 a count of 3 runs 11 and 12 without pictures and draws 13. At the run's end
    // last equals shown and nothing runs.
    if (last > shown) {
        StepWithPicture(last);
    }
}

void RunPlaybackStates::Seek(int32_t frame)
{
    frame = std::clamp(frame, 0, frameCount - 1);
    // A short way ahead needs no restore. The frame already shown does not qualify and is replayed
    // from its saved state.
    if (frame > shown && frame - shown <= THEATRE_STATE_INTERVAL) {
        Advance(frame - shown);
        return;
    }
    PrepareThrough(frame);
    // Frame 750 restores state 2, replays 600 to 749 without pictures and draws 750.
    const size_t index = static_cast<size_t>(frame / THEATRE_STATE_INTERVAL);
    RestoreState(index);
    for (int32_t step = static_cast<int32_t>(index) * THEATRE_STATE_INTERVAL; step < frame; ++step) {
        StepWithoutPicture(step);
    }
    StepWithPicture(frame);
}

std::vector<ScriptEvent> RunPlaybackStates::EventsThrough(int32_t frame) const
{
    std::vector<ScriptEvent> events;
    for (const ScriptEvent& event : run.events) {
        // Stopping at the first later event relies on the run's events being in frame order.
        if (event.frame > frame || event.frame >= frameCount) {
            break;
        }
        if (event.frame == quitFrame && !event.down && KeyToSlot(event.virtualKey) == KEY_4) {
            continue;
        }
        events.push_back(event);
    }
    return events;
}

std::vector<uint32_t> RunPlaybackStates::KeysHeldAfter(int32_t frame) const
{
    // A set folds repeated downs of a key into one entry and keeps the codes sorted. As
    // EventsThrough leaves out the quit key's release, that key still counts as held after the
    // quit frame.
    std::set<uint32_t> held;
    for (const ScriptEvent& event : EventsThrough(frame)) {
        if (event.down) {
            held.insert(event.virtualKey);
        } else {
            held.erase(event.virtualKey);
        }
    }
    return {held.begin(), held.end()};
}

size_t RunPlaybackStates::StateBytes() const
{
    size_t bytes = 0;
    for (const std::vector<uint8_t>& state : states) {
        bytes += state.size();
    }
    return bytes;
}
