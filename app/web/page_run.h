// The run the page plays, as the player can share it: every key that reaches
// the game, every frame step, and the games that have ended.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell.h"
#include "capture/key_recorder.h"
#include "capture/run.h"
#include "replay/game_watch.h"

class PageRun final : public RunObserver {
public:
    void KeyReached(uint32_t virtualKey, bool down) override;
    void FrameRan(const Engine& app) override;
    void ScreenshotAsked(const Engine&) override {}

    int32_t GamesEnded() const { return static_cast<int32_t>(watch.Games().size()); }
    // The run from the page's start through the end of the last game that
    // ended, that game in its header; false when no game has ended.
    bool LastGame(RecordedRun& run, std::string& error) const;

private:
    KeyRecorder recorder;
    GameWatch watch;
};

// The page's one run (one game module instance plays one).
PageRun& ThePageRun();
