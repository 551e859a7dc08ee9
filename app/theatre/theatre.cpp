// The theatre's passes, keys, take-over and leaving.
#include "app/theatre/theatre.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/theatre/theatre_bar.h"
#include "app/theatre/theatre_keys.h"
#include "app/user_files.h"
#include "capture/run_code.h"
#include "capture/run_source.h"
#include "engine/platform/clock.h"
#include "game/game_snapshot.h"

namespace {

// Quarter frames per pass at each speed: 1/4, 1/2, 1, 2, 4 and 8 times.
constexpr int32_t SPEED_QUARTERS[] = {1, 2, 4, 8, 16, 32};
// A speed entry divided by this gives the frames per pass: 16 quarters are 4 frames, 1 quarter is
// a frame every fourth pass.
constexpr int32_t QUARTERS_PER_FRAME = 4;
constexpr int32_t JUMP_FRAMES = 300;  // ten seconds

constexpr int32_t BAR_LEFT = 4;
constexpr int32_t BAR_TOP = 4;
constexpr int32_t BAR_LINE_HEIGHT = 14;

}  // namespace

// Only one run waits at a time: a second call before the next pass replaces the first. Opening
// needs the Engine, which TakePass has.
void Theatre::OpenAtNextPass(RecordedRun run, int32_t atFrame)
{
    pending.emplace(std::move(run), atFrame);
}

void Theatre::Open(Engine& app, RecordedRun run, int32_t atFrame)
{
    // Taken before the playback is built on the same Engine, and only when closed. With a run
    // already open, the snapshot would hold that run's state instead of the player's game.
    if (!IsOpen()) {
        keptGame = SaveGameSnapshot(app);
    }
    playback = std::make_unique<RunPlaybackStates>(app, std::move(run));
    // A negative atFrame, as OpenDropped passes, starts the run playing; 0 or more opens it paused
    // on that frame.
    paused = atFrame >= 0;
    if (paused) {
        playback->Seek(atFrame);
    }
    speedIndex = 2;
    quartersDue = 0;
    // Without this the first WaitOutFramePeriod would measure from a pass of an earlier opening.
    lastPassTime = GetTimeMicros();
}

void Theatre::PlayOn()
{
    if (paused) {
        return;
    }
    // At 1/4x each pass adds 1, so three passes advance 0 frames and the fourth advances 1. At 8x
    // each pass adds 32, which is 8 frames.
    quartersDue += SPEED_QUARTERS[speedIndex];
    const int32_t frames = quartersDue / QUARTERS_PER_FRAME;
    // The remainder is carried over, otherwise the speeds below 1x would never reach a whole
    // frame.
    quartersDue %= QUARTERS_PER_FRAME;
    playback->Advance(frames);
    if (playback->AtEnd()) {
        paused = true;
    }
}

// The theatre must be open, since playback is used at once. TakeOver and Leave close it, so a
// caller has to check IsOpen before touching playback again.
void Theatre::PressKey(Engine& app, EventRouter& router, uint32_t virtualKey)
{
    const int32_t frame = playback->ShownFrame();
    switch (TheatreActionOfKey(virtualKey)) {
    case TheatreAction::None:
        break;
    case TheatreAction::PauseOrResume:
        // Resuming at the end plays the run again from its start.
        if (paused && playback->AtEnd()) {
            playback->Seek(0);
        }
        paused = !paused;
        // Drops the part of a frame gathered before the pause, so playing resumes on a whole
        // frame.
        quartersDue = 0;
        break;
    case TheatreAction::StepForward:
        if (paused) {
            playback->Advance(1);
        }
        break;
    case TheatreAction::StepBack:
        if (paused && frame > 0) {
            playback->Seek(frame - 1);
        }
        break;
    case TheatreAction::Faster:
        speedIndex = std::min(speedIndex + 1, std::size(SPEED_QUARTERS) - 1);
        break;
    case TheatreAction::Slower:
        // The index is unsigned, so it is tested before subtracting: 0 - 1 would wrap to a huge
        // index into SPEED_QUARTERS.
        speedIndex = speedIndex > 0 ? speedIndex - 1 : 0;
        break;
    case TheatreAction::JumpBack:
        playback->Seek(frame - JUMP_FRAMES);
        break;
    case TheatreAction::JumpForward:
        playback->Seek(frame + JUMP_FRAMES);
        break;
    case TheatreAction::ToStart:
        playback->Seek(0);
        break;
    case TheatreAction::ToEnd:
        playback->Seek(playback->FrameCount() - 1);
        break;
    case TheatreAction::TakeOver:
        TakeOver(app, router);
        break;
    case TheatreAction::CopyCode:
        CopyCode();
        break;
    case TheatreAction::Leave:
        Leave(app);
        break;
    }
}

void Theatre::Leave(Engine& app)
{
    // The playback goes before the restore, so the kept game is the last state put into the
    // Engine.
    playback.reset();
    // Only a state saved by this program comes back here.
    [[maybe_unused]] const bool restored = RestoreGameSnapshot(keptGame, app);
    keptGame.clear();
}

// The new run is the watched one through the frame shown, told to the
// observer as if played, then the player's keys; the keys the watched run
// holds are let go first, so the ship does only what the player does.
void Theatre::TakeOver(Engine& app, EventRouter& router)
{
    const int32_t frame = playback->ShownFrame();
    const RunHeader& header = playback->Run().header;
    if (observer) {
        observer->RunRestarted(header.hasStartBest ? header.startBestScore : 0,
                               header.hasStartBest ? header.startBestHeight : 0);
        const std::vector<ScriptEvent> events = playback->EventsThrough(frame);
        size_t next = 0;
        // Both loops rely on events sorted by frame, with next never moving back. A step's keys
        // are told before its FrameRan: with events on frames 0 and 2 and frame 2 shown, the
        // observer gets key, frame, frame, key, frame.
        for (int32_t step = 0; step <= frame; ++step) {
            for (; next < events.size() && events[next].frame == step; ++next) {
                observer->KeyReached(events[next].virtualKey, events[next].down);
            }
            observer->FrameRan(app);
        }
    }
    // Read while the playback still exists; the reset below destroys it.
    for (uint32_t virtualKey : playback->KeysHeldAfter(frame)) {
        router.SendKey(virtualKey, false);
    }
    playback.reset();
    // Dropped without a restore, unlike in Leave: the Engine stays at the frame shown, and the
    // game kept aside is given up.
    keptGame.clear();
}

std::string Theatre::BarText() const
{
    if (!playback) {
        return "";
    }
    const int32_t frame = playback->ShownFrame();
    const int32_t frameCount = playback->FrameCount();
    return TheatreBarStatus(frame, frameCount, paused, SPEED_QUARTERS[speedIndex]) + "\n" +
           TheatreBarPosition(frame, frameCount);
}

void Theatre::ShowFrame(Engine& app)
{
    if (!barInOverlay) {
        ScreenPresent(app.screen);
        return;
    }
    const int32_t frame = playback->ShownFrame();
    const int32_t frameCount = playback->FrameCount();
    // The band covers two lines and a margin above and below: 4 + 2 * 14 + 4 = 36.
    ScreenShadeOverlayBand(app.screen, 0, BAR_TOP + 2 * BAR_LINE_HEIGHT + BAR_TOP);
    ScreenPutText(app.screen, TheatreBarStatus(frame, frameCount, paused, SPEED_QUARTERS[speedIndex]).c_str(),
                  BAR_LEFT, BAR_TOP);
    ScreenPutText(app.screen, TheatreBarPosition(frame, frameCount).c_str(), BAR_LEFT, BAR_TOP + BAR_LINE_HEIGHT);
    ScreenPresent(app.screen);
}

// As the engine's frame step waits: the rest of the frame period since the
// last pass, so the run plays at its own pace whatever the speed.
void Theatre::WaitOutFramePeriod(const Engine& app)
{
    const int32_t elapsed = ClockDifference(GetTimeMicros(), lastPassTime);
    // A pass that took the whole period or longer, or a negative difference, sleeps not at all.
    // With a period of 33000 and 10000 elapsed, it sleeps 23000.
    if (elapsed >= 0 && elapsed < app.framePeriod) {
        SleepMicros(app.framePeriod - elapsed);
    }
    // Read again after the sleep, so a late pass is not made up by shortening the next ones.
    lastPassTime = GetTimeMicros();
}

void Theatre::CopyCode() const
{
    if (!copyText) {
        return;
    }
    std::string code;
    std::string error;
    // The clipboard is tried only once encoding has succeeded, so error holds the reason of
    // whichever step failed.
    if (!EncodeRunCode(playback->Run(), code, error) || !copyText(code, error)) {
        std::fprintf(stderr, "drelk: the run's code is not on the clipboard: %s\n", error.c_str());
        return;
    }
    std::fprintf(stderr, "drelk: the run's code is on the clipboard (%zu characters)\n", code.size());
}

void Theatre::OpenDropped(Engine& app, const std::string& path)
{
    RecordedRun run;
    std::string error;
    if (!loadFile) {
        return;
    }
    if (!loadFile(path, run, error)) {
        std::fprintf(stderr, "drelk: not a run: %s\n", error.c_str());
        return;
    }
    Open(app, std::move(run), -1);
}

bool Theatre::TakePass(Engine& app, EventRouter& router, const ShellEvent* event)
{
    if (pending) {
        Open(app, std::move(pending->first), pending->second);
        // Emptied after the move, otherwise the next pass would open a moved-from run.
        pending.reset();
    }
    // Comes before the IsOpen test so that a drop can open a closed theatre. A drop in the same
    // pass as a pending run replaces that run.
    if (event && event->kind == ShellEventKind::FileDropped) {
        OpenDropped(app, event->path);
    }
    if (!IsOpen()) {
        return false;
    }
    if (event && event->kind == ShellEventKind::KeyDown) {
        PressKey(app, router, event->virtualKey);
        // The key may have closed the theatre, and PlayOn would then use a null playback. The pass
        // still counts as taken.
        if (!IsOpen()) {
            return true;
        }
    } else if (event && event->kind == ShellEventKind::Screenshot && observer) {
        observer->PictureAsked(app);
    }
    PlayOn();
    playback->PrepareAhead();
    ShowFrame(app);
    WaitOutFramePeriod(app);
    return true;
}
