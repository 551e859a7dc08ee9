// Runs with header lines: parsing, the refusals, and the text both ways.
#include "capture/run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Besides the known keys it has a plain comment ahead of the header, a key the parser does not
// know (colour) and a second game line among the events. None of these may make parsing fail.
const std::string KEPT_RUN =
    "# kept by the game\n"
    "#! drelk-run: 1\n"
    "#! program: drelk 1.0.0\n"
    "#! date: 2026-12-16T19:36:39Z\n"
    "#! player: ada\n"
    "#! start-best: 445 205\n"
    "#! game: 11 1290 17 -3\n"
    "#! colour: green\n"
    "10 down escape\n"
    "11 up escape\n"
    "#! game: 1 2 3 4\n"
    "20 down 1\n";

TEST(RecordedRun, ReadsEveryHeaderKeyBeforeTheFirstEvent)
{
    RecordedRun run;
    ScriptError error;
    ASSERT_TRUE(ParseRun(KEPT_RUN, run, error)) << error.line << ": " << error.message;
    const RunHeader& header = run.header;
    EXPECT_TRUE(header.present);
    EXPECT_EQ(header.program, "drelk 1.0.0");
    EXPECT_EQ(header.date, "2026-12-16T19:36:39Z");
    EXPECT_EQ(header.player, "ada");
    EXPECT_TRUE(header.hasStartBest);
    EXPECT_EQ(header.startBestScore, 445);
    EXPECT_EQ(header.startBestHeight, 205);
    ASSERT_TRUE(header.hasGame);
    // The "#! game" line after the first event is a comment.
    EXPECT_EQ(header.game, (RunGame{11, 1290, 17, -3}));
    ASSERT_EQ(run.events.size(), 3u);
    // A digit key's code equals its ASCII character, so '1' is key 49.
    EXPECT_EQ(run.events[2], (ScriptEvent{20, true, '1'}));
}

TEST(RecordedRun, FormatsWhatItParses)
{
    RecordedRun run;
    ScriptError error;
    ASSERT_TRUE(ParseRun(KEPT_RUN, run, error));
    // Only the run is kept, not its text: the plain comment, the unknown colour line and the late
    // game line are gone from the output, and the known keys come out in a fixed order.
    const std::string text = FormatRun(run);
    EXPECT_EQ(text.substr(0, text.find("10 down")),
              "#! drelk-run: 1\n#! program: drelk 1.0.0\n#! date: 2026-12-16T19:36:39Z\n#! player: ada\n"
              "#! start-best: 445 205\n#! game: 11 1290 17 -3\n");
    // Parsing the formatted text must give an equal run, although the text itself differs from the
    // one first read.
    RecordedRun again;
    ASSERT_TRUE(ParseRun(text, again, error)) << error.message;
    EXPECT_EQ(again.header, run.header);
    EXPECT_EQ(again.events, run.events);
}

TEST(RecordedRun, AScriptWithoutHeaderHasNone)
{
    RecordedRun run;
    ScriptError error;
    ASSERT_TRUE(ParseRun("# a plain script\n10 down escape\n", run, error));
    // Without header lines the header keeps all its defaults, and formatting then writes the
    // events alone.
    EXPECT_EQ(run.header, RunHeader{});
    EXPECT_EQ(FormatRun(run), "10 down escape\n");
}

TEST(RecordedRun, RefusesABadHeaderOnItsLine)
{
    struct Case {
        const char* text;
        int32_t line;
        const char* message;
    };
    // Lines count from 1, and a repeated key is reported where it appears the second time. Numbers
    // must fit and fill their field: 1x has a character left over, 99999999999 exceeds 32 bits,
    // and a third number after start-best is refused. A game from 20 to 20 fails because START
    // must be strictly smaller than END.
    const Case cases[] = {
        {"#! drelk-run: 2\n", 1, "the run header's version is not 1"},
        {"#! drelk-run: 1x\n", 1, "the run header's version is not 1"},
        {"#! player: ada\n10 down 1\n", 1, "the run header has no 'drelk-run' line"},
        {"#! drelk-run: 1\n#! drelk-run: 1\n", 2, "the header gives 'drelk-run' twice"},
        {"#! drelk-run: 1\n#! start-best: 5\n", 2, "start-best is not 'SCORE HEIGHT'"},
        {"#! drelk-run: 1\n#! start-best: -5 3\n", 2, "start-best is not 'SCORE HEIGHT'"},
        {"#! drelk-run: 1\n#! start-best: 5 3 1\n", 2, "start-best is not 'SCORE HEIGHT'"},
        {"#! drelk-run: 1\n#! start-best: 99999999999 3\n", 2, "start-best is not 'SCORE HEIGHT'"},
        {"#! drelk-run: 1\n#! game: 20 20 1 1\n", 2, "game is not 'START END SCORE HEIGHT' with START before END"},
        {"#! drelk-run: 1\n#! date: yesterday\n", 2, "the date is not of the form 2026-12-16T19:36:39Z"},
        {"#! drelk-run: 1\n#! player: \n", 2, "the player's name is not 1 to 16 printable characters"},
        {"#! drelk-run: 1\n#! just words\n", 2, "a header line is not '#! key: value'"},
    };
    for (const Case& c : cases) {
        RecordedRun run;
        ScriptError error;
        EXPECT_FALSE(ParseRun(c.text, run, error)) << c.text;
        // Expectations rather than assertions, so one wrong message does not hide the cases after
        // it.
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
    }
}

TEST(RecordedRun, PlayerNamesAreOneToSixteenPrintableCharacters)
{
    struct Case {
        std::string name;
        bool valid;
    };
    // The limit counts characters, not bytes: sixteen two-byte letters take 32 bytes and still
    // pass, while seventeen ASCII characters fail. Being well-formed UTF-8 is not enough either,
    // since C2 85 decodes properly to U+0085 and is refused as a control character. The bytes C0
    // AF would decode to 0x2F, which has a one-byte form, and ED A0 80 to the surrogate U+D800;
    // UTF-8 permits neither.
    const Case cases[] = {
        {"ada", true},
        {"sixteen chars ok", true},
        {"seventeen chars!!", false},
        {"", false},
        {"\xc3\xa9l\xc3\xa9onore", true},           // UTF-8 letters count as one each
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", true},
        {"tab\there", false},
        {"bell\x07", false},
        {"del\x7f", false},
        {"c1\xc2\x85", false},                       // NEL, a control character
        {"bad\xff", false},                          // not UTF-8
        {"cut\xc3", false},                          // a sequence cut short
        {"long\xc0\xaf", false},                     // an overlong '/'
        {"half\xed\xa0\x80", false},                 // a surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidPlayerName(c.name), c.valid) << c.name;
    }
}

}  // namespace
