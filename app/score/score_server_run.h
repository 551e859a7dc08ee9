// The score server's part in a run of the desktop game (--server URL): every
// game that ends is submitted in the background, and the program's end waits
// a few seconds for an answer still to come.
#pragma once

#include <string>

#include "app/keep/game_keeper.h"
#include "app/score/score_submitter.h"
#include "app/shell.h"

class ScoreServerRun final : public RunObserver {
public:
    // start: the program, the player and the best the game starts from, as the
    // hall of fame has them; say takes each submission's line.
    ScoreServerRun(const std::string& server, const KeeperStart& start, ScoreSubmitter::SayFunction say);

    void KeyReached(uint32_t virtualKey, bool down) override { keeper.KeyReached(virtualKey, down); }
    // Engine::Quit releases the audio holder: the game asked to quit in this frame.
    void FrameRan(const Engine& app) override { keeper.FrameRan(!app.audio); }
    void ScreenshotAsked(const Engine&) override {}
    void RunRestarted(int32_t startBestScore, int32_t startBestHeight) override
    {
        keeper.Restart(startBestScore, startBestHeight);
    }

    // The program ends: submits a game whose game-over screen still shows and
    // waits a bounded time for the answers still to come.
    void Finish();

private:
    ScoreSubmitter submitter;
    GameKeeper keeper;
};
