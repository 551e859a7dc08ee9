// What the player keeps of a run: a screenshot for every press of the
// screenshot key, and the recording of the run when it was asked for.
#pragma once

#include <string>
#include <utility>

#include "app/shell.h"
#include "capture/key_recorder.h"

class RunCapture final : public RunObserver {
public:
    // Records the run into recordPath, unless it is empty.
    explicit RunCapture(std::string recordPath) : recordPath(std::move(recordPath)), recorder(this->recordPath) {}

    void KeyReached(uint32_t virtualKey, bool down) override;
    void FrameRan(const Engine& app) override;
    // Saves the picture on screen (SaveScreenshot) and notes it in the
    // recording. A failure is one line on standard error; the game goes on.
    void ScreenshotAsked(const Engine& app) override;
    // Saves the picture on screen, without a note in the recording.
    void PictureAsked(const Engine& app) override;
    // Starts the recording afresh; a best score at the start other than 0 and
    // 0 goes into the run's header, so the replay starts from it too.
    void RunRestarted(int32_t startBestScore, int32_t startBestHeight) override;

    // The game starts from this best (the hall of fame's): a recording from
    // another than 0 and 0 says so in its header, so that it replays exactly.
    void StartFromBest(int32_t score, int32_t height);

    // Writes the recording, if one was asked for. Returns false, after one
    // line on standard error, when it cannot.
    bool Finish();

private:
    std::string recordPath;
    KeyRecorder recorder;
    std::string header;  // header lines before the recording, or none
};
