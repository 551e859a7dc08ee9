// Screenshots and the recording of a run.
#include "app/run_capture.h"

#include <ctime>

#include "app/screenshot_name.h"
#include "app/user_files.h"
#include "capture/run.h"
#include "capture/png_writer.h"
#include "drelk_version.h"

namespace {

// Enough for many pictures in one second; past it something else is wrong.
constexpr int32_t MAX_ATTEMPTS = 1000;

}  // namespace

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
    const std::vector<uint8_t> png = EncodePng(ScreenGetBuffer(app.screen), app.width, app.height);
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const std::tm when = local ? *local : std::tm{};
    const std::string folder = PicturesFolder();
    std::string error;
    for (int32_t attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
        const std::string name = ScreenshotFileName(when, attempt);
        switch (WriteNewFile(PathInFolder(folder, name), bytes, error)) {
        case NewFileResult::Written:
            recorder.NoteScreenshot(name);
            return;
        case NewFileResult::Exists:
            continue;
        case NewFileResult::Failed:
            SayLine("drelk: no screenshot: " + error);
            return;
        }
    }
    SayLine("drelk: no screenshot: " + std::to_string(MAX_ATTEMPTS) + " pictures of this second are in " + folder);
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
        SayLine("drelk: the recording is lost: " + error);
        return false;
    }
    return true;
}
