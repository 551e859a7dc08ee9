// The recorder's comment lines: the replay commands in them stay one line and
// name the files as a shell reads them back, whatever the names hold.
#include "capture/key_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/drelk-replay/tests/replay_test_support.h"

namespace {

// The command of the comment line that starts with prefix, without the line end.
std::string CommandAfter(const std::string& text, const std::string& prefix)
{
    const size_t start = text.find(prefix);
    if (start == std::string::npos) {
        return "";
    }
    const size_t from = start + prefix.size();
    return text.substr(from, text.find('\n', from) - from);
}

// A recording of two frames with a screenshot after the first, saved as scriptPath.
std::string Recording(const std::string& scriptPath)
{
    KeyRecorder recorder(scriptPath);
    recorder.FrameRan();
    recorder.KeyReached('1', true);
    recorder.NoteScreenshot("drelk-20261216-203000.png");
    recorder.FrameRan();
    return recorder.ScriptText("test");
}

#ifndef _WIN32

// The words the shell makes of a command's arguments, each in brackets.
std::string ShellWords(const std::string& command)
{
    const std::string drelkReplay = "drelk-replay ";
    EXPECT_TRUE(command.starts_with(drelkReplay)) << command;
    std::FILE* shell = popen(("printf '[%s]' " + command.substr(drelkReplay.size())).c_str(), "r");
    EXPECT_NE(shell, nullptr);
    if (!shell) {
        return "";
    }
    std::string words = replay_test::ReadRest(shell);
    pclose(shell);
    return words;
}

TEST(KeyRecorder, CommentsHoldCommandsThatAShellRunsAsTheyStand)
{
    struct Case {
        std::string scriptPath;
        std::string shownPath;  // as the shell reads it back
    };
    const Case cases[] = {
        {"run.txt", "run.txt"},
        {"/home/ada/v1.0+fix,a@b:c.txt", "/home/ada/v1.0+fix,a@b:c.txt"},
        {"my runs/it's $HOME `id`.txt", "my runs/it's $HOME `id`.txt"},
        // A control character would end the comment line: ? stands for it.
        {"a\nb\tc", "a?b?c"},
    };
    for (const Case& c : cases) {
        const std::string text = Recording(c.scriptPath);
        const std::string last = CommandAfter(text, "\n# 2 frames ran; the last picture: ");
        EXPECT_EQ(ShellWords(last), "[--input][" + c.shownPath + "][--frames][2][--png][" + c.shownPath + ".png]")
            << text;
        const std::string shot = CommandAfter(text, "\n1 down 1\n# screenshot drelk-20261216-203000.png: ");
        EXPECT_EQ(ShellWords(shot), "[--input][" + c.shownPath + "][--frames][1][--png][drelk-20261216-203000.png]")
            << text;
    }
}

#else

TEST(KeyRecorder, CommentsHoldCommandsThatRunAsTheyStand)
{
    const std::string text = Recording("C:\\My Runs\\a.txt");
    EXPECT_EQ(CommandAfter(text, "\n# 2 frames ran; the last picture: "),
              "drelk-replay --input \"C:\\My Runs\\a.txt\" --frames 2 --png \"C:\\My Runs\\a.txt.png\"");
    EXPECT_EQ(CommandAfter(text, "\n1 down 1\n# screenshot drelk-20261216-203000.png: "),
              "drelk-replay --input \"C:\\My Runs\\a.txt\" --frames 1 --png drelk-20261216-203000.png");
}

#endif

}  // namespace
