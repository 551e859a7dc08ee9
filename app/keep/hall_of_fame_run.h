// The hall of fame's part in a run of the desktop game: the title starts from
// the best proved entry, every game that ends is kept when it ranks, and H in
// the title shows the table over the picture.
#pragma once

#include <map>
#include <string>

#include "app/keep/game_keeper.h"
#include "app/keep/hall_overlay.h"
#include "app/shell.h"

class HallOfFameRun final : public RunObserver {
public:
    // Reads the store and sets the game's high score and its height from its
    // best proved entry: call before the game's first frame.
    explicit HallOfFameRun(const std::string& player);

    void KeyReached(uint32_t virtualKey, bool down) override;
    void FrameRan(const Engine& app) override;
    void ScreenshotAsked(const Engine&) override {}
    bool TakesEvent(const ShellEvent& event) override;
    // An entry picked in the table: its run, shown paused where its game starts.
    bool TakeRunToWatch(RecordedRun& run, int32_t& atFrame) override;
    void RunRestarted(int32_t startBestScore, int32_t startBestHeight) override
    {
        keeper.Restart(startBestScore, startBestHeight);
    }

    // The program ends: keeps a game whose game-over screen still shows.
    void Finish();
    // The program, the player and the best the game started from.
    const KeeperStart& Start() const { return keeper.Start(); }

private:
    // Keeps the run when it ranks; a store that cannot be written costs one line.
    void Keep(const RecordedRun& run);

    std::string folder;
    std::map<std::string, bool> verdicts;  // each entry is proved once per program
    GameKeeper keeper;
    HallOverlay overlay;
    bool saidUnwritable = false;
};
