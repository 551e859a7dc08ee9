// What the player keeps of a run: the recording ends with the frame in which
// the game asked to quit, and is written whole when the game ends.
#include "app/run_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/key_map.h"
#include "tests/temp_directory.h"

namespace {

void* noHandle = nullptr;
int32_t width = 320;
int32_t height = 240;
const WindowDesc desc{&noHandle, &noHandle, &noHandle, &width, &height};

// Pass i of the loop takes script[i], nothing when it is empty; then the quit request.
class ScriptedEvents : public ShellEventSource {
public:
    explicit ScriptedEvents(std::vector<std::optional<ShellEvent>> script) : script(std::move(script)) {}
    bool TakeEvent(ShellEvent& event) override
    {
        if (passes >= script.size()) {
            event = ShellEvent{ShellEventKind::Quit};
            return true;
        }
        const std::optional<ShellEvent>& next = script[passes++];
        if (next) {
            event = *next;
        }
        return next.has_value();
    }

private:
    std::vector<std::optional<ShellEvent>> script;
    size_t passes = 0;
};

std::optional<ShellEvent> Key(ShellEventKind kind, uint32_t virtualKey)
{
    ShellEvent event{kind};
    event.virtualKey = virtualKey;
    return event;
}

// Asks to quit in its third frame, as the game does on its quit key.
class QuittingApp : public Engine {
public:
    QuittingApp() : Engine(desc) {}
    ~QuittingApp() override { Release(); }
    int Init() override
    {
        SetFPS(30);
        return 0;
    }
    void Release() override {}
    void Update() override
    {
        if (++frames == 3) {
            Quit();
        }
    }
    void AfterPresent() override {}
    void BeforeDraw() override {}
    void Draw() override {}
    void AfterDraw() override {}

    int frames = 0;
};

// Plays the script (one pass each) on an application that quits in frame 2.
void PlayQuittingRun(RunCapture& capture, std::vector<std::optional<ShellEvent>> script)
{
    HeadlessReset();
    ScriptedEvents events(std::move(script));
    QuittingApp app;
    ASSERT_EQ(app.Init(), 0);
    RunMessageLoop(app, events, &capture);
}

TEST(RunCapture, RecordsTheRunThroughTheFrameThatQuitsAndWritesItWhole)
{
    using enum ShellEventKind;
    const TempDirectory folder;
    const std::string path = folder.SystemPath("run.txt").string();
    RunCapture capture(path);
    // Frame 2 quits; the key of the pass after it reaches the Input but is no
    // part of the run.
    PlayQuittingRun(capture, {Key(KeyDown, VK_CODE_0 + 1), std::nullopt, Key(KeyUp, VK_CODE_0 + 1),
                              Key(KeyDown, VK_CODE_LEFT)});
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing before the end

    ASSERT_TRUE(capture.Finish());
    const std::string text = folder.Read("run.txt");
    EXPECT_TRUE(text.starts_with("# drelk ")) << text;
    EXPECT_EQ(text.substr(text.find('\n') + 1), "0 down 1\n"
                                                 "2 up 1\n"
                                                 "# 3 frames ran; the last picture: drelk-replay --input " +
                                                     path + " --frames 3 --png " + path + ".png\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(RunCapture, KeepsTheRunWhenItCannotTakeTheFilesName)
{
    const TempDirectory folder;
    const std::string path = folder.SystemPath("run.txt").string();
    RunCapture capture(path);
    PlayQuittingRun(capture, {Key(ShellEventKind::KeyDown, VK_CODE_0 + 2), std::nullopt, std::nullopt, std::nullopt});
    // Something the recording may not replace took the name during the game.
    folder.Write("run.txt/inside", "");

    EXPECT_FALSE(capture.Finish());
    const std::string kept = folder.Read("run.txt.tmp");
    EXPECT_NE(kept.find("\n0 down 2\n# 3 frames ran;"), std::string::npos) << kept;
}

}  // namespace
