// The game's command line and the file names of its screenshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/screenshot_name.h"

namespace {

// Feeds argument lists to ParseCommandLine and calendar times to ScreenshotFileName and compares
// the results exactly. The parser goes from left to right and stops at the first argument that
// settles the action, be it help, version or an error; what it has read by then stays in the
// result.
TEST(CommandLine, OptionsAndErrors)
{
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string recordPath;
        std::string error;
    };
    // After --version the unknown --bogus is no longer looked at, yet a record path read earlier
    // is kept. A lone "-" is a valid file name, while an option in its place is refused. Control
    // characters come out escaped, so an argument cannot break the error into two lines.
    const Case cases[] = {
        {{}, Action::Play, "", ""},
        {{"--record", "run.txt"}, Action::Play, "run.txt", ""},
        {{"--record", "-"}, Action::Play, "-", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"--record", "run.txt", "--version"}, Action::Version, "run.txt", ""},
        {{"--version", "--bogus"}, Action::Version, "", ""},
        {{"--bogus"}, Action::Refuse, "", "unknown argument '--bogus' (see --help)"},
        {{"run.txt"}, Action::Refuse, "", "unknown argument 'run.txt' (see --help)"},
        {{"--x\nfake\x1b"}, Action::Refuse, "", "unknown argument '--x\\nfake\\x1b' (see --help)"},
        {{"--record"}, Action::Refuse, "", "--record needs a file name"},
        {{"--record", ""}, Action::Refuse, "", "--record needs a file name"},
        {{"--record", "--help"}, Action::Refuse, "", "--record needs a file name"},
        {{"--record", "a.txt", "--record", "b.txt"}, Action::Refuse, "a.txt", "--record is given twice"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The quotes keep an empty argument visible in a failure message.
        for (const std::string& arg : c.args) shown += " '" + arg + "'";
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.recordPath, c.recordPath) << shown;
        EXPECT_EQ(line.error, c.error) << shown;
    }
}

TEST(ScreenshotFileName, StampOfTheSecondThenASuffix)
{
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so the name must add both back.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;  // January
    when.tm_mday = 5;
    when.tm_hour = 7;
    when.tm_min = 8;
    when.tm_sec = 9;
    EXPECT_EQ(ScreenshotFileName(when, 1), "drelk-20260105-070809.png");
    // The first name has no suffix; from 2 on the number is appended without padding.
    EXPECT_EQ(ScreenshotFileName(when, 2), "drelk-20260105-070809-2.png");
    EXPECT_EQ(ScreenshotFileName(when, 1000), "drelk-20260105-070809-1000.png");
    when.tm_mon = 11;
    when.tm_mday = 31;
    when.tm_hour = 23;
    when.tm_min = 59;
    // The 60 must be printed as it stands, not carried into the next minute, which here would
    // change the year.
    when.tm_sec = 60;  // a leap second
    EXPECT_EQ(ScreenshotFileName(when, 1), "drelk-20261231-235960.png");
}

}  // namespace
