// Keeps every game of the live program: all key events from program start are
// recorded in memory, and when a game ends its run (the events so far, with a
// header naming the game) is handed on to be kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "capture/key_recorder.h"
#include "capture/run.h"
#include "replay/game_watch.h"

// What a kept run's header says about the program and the player.
struct KeeperStart {
    std::string program;      // "drelk 1.0.0"
    std::string player;       // a valid player name
    int32_t startBestScore;   // highScore and highScoreHeight before frame 0
    int32_t startBestHeight;
};

// The current time in UTC as a run's header gives it: "2026-12-16T19:36:39Z".
std::string UtcDateNow();

class GameKeeper {
public:
    using KeepFunction = std::function<void(const RecordedRun& run)>;

    GameKeeper(KeeperStart start, KeepFunction keep) : start(std::move(start)), keep(std::move(keep)) {}

    // A key reached the game's Input before the next frame step.
    void KeyReached(uint32_t virtualKey, bool down);
    // One frame step has run; quitAsked when the game asked to quit in it.
    // Hands on the run of a game that ended in it.
    void FrameRan(bool quitAsked);
    // The program ends (its quit key, or the window closed). A game whose
    // game-over screen still shows has its result: it is kept as if the
    // player had left the screen (Escape pressed and released in the two
    // frames after the last one that ran, the quit key's release left out), so
    // its run has the end frame a kept game needs and replays to exactly that
    // score and height. A game in flight or paused has no result and is not
    // kept, as an abandoned game would be had it ranked.
    void Finish();
    // The run so far is dropped and starts again from program start with this
    // best (a take-over in the theatre): its keys and frames come again.
    void Restart(int32_t startBestScore, int32_t startBestHeight);
    // A game has started and not ended: the title is not showing.
    bool GameInFlight() const { return watch.GameInFlight(); }
    const KeeperStart& Start() const { return start; }

private:
    RecordedRun RunSoFar(const RunGame& game) const;

    KeeperStart start;
    KeepFunction keep;
    KeyRecorder recorder;
    GameWatch watch;
    size_t gamesKept = 0;
    int32_t gameStart = 0;       // the frame of the game in flight's start
    bool quitByKey = false;
    bool finished = false;
};
