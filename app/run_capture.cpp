// Screenshots and the recording of a run.
#include "app/run_capture.h"

#include "app/screenshot_save.h"
#include "app/user_files.h"
#include "capture/run.h"
#include "drelk_version.h"

void RunCapture::KeyReached(uint32_t virtualKey, bool down)
{
    recorder.KeyReached(virtualKey, down);
}

void RunCapture::FrameRan(const Engine& app)
{
    recorder.FrameRan();
    // Engine::Quit releases the audio holder at once: the game asked to quit
    // in this frame, the last one a replay runs, so nothing after it counts.
    if (!app.audio) {
        recorder.Close();
    }
}

void RunCapture::ScreenshotAsked(const Engine& app)
{
    const std::string name = SaveScreenshot(app);
    if (!name.empty()) {
        recorder.NoteScreenshot(name);
    }
}

void RunCapture::PictureAsked(const Engine& app)
{
    SaveScreenshot(app);
}

void RunCapture::RunRestarted(int32_t startBestScore, int32_t startBestHeight)
{
    recorder = KeyRecorder(recordPath);
    StartFromBest(startBestScore, startBestHeight);
}

void RunCapture::StartFromBest(int32_t score, int32_t height)
{
    RecordedRun start;
    start.header.present = score != 0 || height != 0;
    start.header.hasStartBest = true;
    start.header.startBestScore = score;
    start.header.startBestHeight = height;
    header = FormatRun(start);
}

bool RunCapture::Finish()
{
    if (recordPath.empty()) {
        return true;
    }
    std::string error;
    if (!SaveAtomically(recordPath, header + recorder.ScriptText("drelk " DRELK_VERSION " recording"), error)) {
        SayLine("drelk: cannot save the recording: " + error);
        return false;
    }
    return true;
}
