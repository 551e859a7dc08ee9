// The theatre: a run played in the window like a video (pause, steps forward
// and back, speeds, jumps, a bar over the picture) with the game's own state
// kept aside, and a take-over that makes the player play on from the frame
// shown. The same code serves the desktop shells and the browser page.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/theatre/run_playback_states.h"
#include "capture/run.h"

// Reads a run file (LoadRun on the desktop); error is one line.
using RunFileLoader = bool (*)(std::string_view path, RecordedRun& run, std::string& error);
// Puts text on the clipboard (app/clipboard.h); error is one line.
using TextCopier = bool (*)(const std::string& text, std::string& error);

class Theatre final : public LoopMode {
public:
    // The observer keeps the pictures asked for and sees a take-over's new
    // run; it may be null. loadFile reads the files dropped on the window,
    // copyText takes the run's code (C). A shell without files, clipboard or
    // overlay text (the browser page, which hands runs over itself, copies
    // links itself and shows BarText) gives null, null and false.
    Theatre(RunObserver* observer, RunFileLoader loadFile, TextCopier copyText, bool barInOverlay)
        : observer(observer), loadFile(loadFile), copyText(copyText), barInOverlay(barInOverlay)
    {
    }

    void OpenAtNextPass(RecordedRun run, int32_t atFrame) override;
    // Opens the run now. The game's state is kept aside and comes back as it
    // was when the theatre is left; opening another run while one is open
    // replaces it and keeps the same game aside.
    void Open(Engine& app, RecordedRun run, int32_t atFrame);
    bool IsOpen() const { return playback != nullptr; }

    // While open: takes the pass's event (the theatre's keys, the screenshot
    // key; a dropped file opens in it at any time, open or not), moves the run on at its
    // speed, shows the frame with the bar over it and waits out the frame period.
    bool TakePass(Engine& app, EventRouter& router, const ShellEvent* event) override;
    // Does what the key does, as a key going down in a pass.
    void PressKey(Engine& app, EventRouter& router, uint32_t virtualKey);

    const RunPlaybackStates* Playback() const { return playback.get(); }
    // The bar's two lines, joined by a line end; "" while closed.
    std::string BarText() const;
    bool Paused() const { return paused; }

private:
    // A file that is not a run says so in one line and changes nothing.
    void OpenDropped(Engine& app, const std::string& path);
    void PlayOn();
    void Leave(Engine& app);
    void TakeOver(Engine& app, EventRouter& router);
    // The run's code on the clipboard, and one line that says so or why not.
    void CopyCode() const;
    void ShowFrame(Engine& app);
    void WaitOutFramePeriod(const Engine& app);

    RunObserver* observer;
    RunFileLoader loadFile;
    TextCopier copyText;
    bool barInOverlay;
    std::optional<std::pair<RecordedRun, int32_t>> pending;
    std::unique_ptr<RunPlaybackStates> playback;
    std::vector<uint8_t> keptGame;  // the game's state when the theatre opened
    bool paused = false;
    size_t speedIndex = 2;          // 1x
    int32_t quartersDue = 0;        // quarter frames played on but not yet run
    int32_t lastPassTime = 0;
};
