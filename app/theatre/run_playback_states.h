// A recorded run played on the program's own game, to any frame and back: the
// run's events drive the game frame by frame, and states saved every few
// seconds make any frame a short replay away.
#pragma once

#include <cstdint>
#include <vector>

#include "capture/run.h"

class Engine;

// Frames between two saved states: ten seconds of play. A seek replays at most
// this many frames without their pictures; an hour of play keeps 360 states.
constexpr int32_t THEATRE_STATE_INTERVAL = 300;

// Owns the game while it plays the run: the game's module state and the
// engine's Input are the run's from Open until the caller puts its own back.
// The frame shown is the state after that frame's step, with its picture in
// the frame buffer, exactly as the replay tool leaves frame N.
class RunPlaybackStates {
public:
    // Starts the run from program start (with its header's best score, when
    // it has one) and shows frame 0.
    RunPlaybackStates(Engine& app, RecordedRun run);

    // Frames of the run: through its last event, or through the frame whose
    // quit key would end the program. At least 1.
    int32_t FrameCount() const { return frameCount; }
    int32_t ShownFrame() const { return shown; }
    bool AtEnd() const { return shown == frameCount - 1; }

    // Shows frame (clamped to the run): from the nearest saved state at or
    // before it, or straight on when it is a little ahead of the frame shown.
    void Seek(int32_t frame);
    // Runs the next count frames (fewer at the run's end), the picture only of
    // the last.
    void Advance(int32_t count);
    // Saves the next states of the run ahead of any seek, taking the game back
    // to the frame shown afterwards; a call does at most one interval of frames.
    // Returns false once the whole run has its states.
    bool PrepareAhead();

    const RecordedRun& Run() const { return run; }
    // The events the game's Input received through frame, in order: the run's
    // events but the release of the quit key, which would end the program.
    std::vector<ScriptEvent> EventsThrough(int32_t frame) const;
    // The virtual-key codes the run holds down after frame, in code order.
    std::vector<uint32_t> KeysHeldAfter(int32_t frame) const;
    // Bytes held by the saved states.
    size_t StateBytes() const;

private:
    void ApplyEvents(int32_t frame);
    void StepWithoutPicture(int32_t frame);
    void StepWithPicture(int32_t frame);
    void RestoreState(size_t index);
    // Saves states until the one at or before frame exists.
    void PrepareThrough(int32_t frame);
    void PrepareNext();

    Engine& app;
    RecordedRun run;
    std::vector<size_t> firstEventOf;  // per frame, the index of its first event; one more entry at the end
    int32_t frameCount = 1;
    int32_t quitFrame = -1;            // the frame of the quit key's release, or -1
    int32_t shown = -1;                // frame whose state the game holds; -1 before frame 0
    std::vector<std::vector<uint8_t>> states;  // states[k]: before frame k * THEATRE_STATE_INTERVAL
};
