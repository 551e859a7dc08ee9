// The hall of fame's order, entries, table and overlay keys, and the options
// that reach it.
#include "app/keep/hall_of_fame.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/keep/hall_overlay.h"
#include "engine/platform/key_map.h"

namespace {

// Builds an entry in memory, with no file or key events behind it. The start and end frames are
// the same each time, so entries differ in file name, score, height and date alone.
HallEntry Entry(const std::string& name, int32_t score, int32_t height, const std::string& date)
{
    HallEntry entry;
    entry.fileName = name;
    entry.run.header.present = true;
    entry.run.header.date = date;
    entry.run.header.player = "ada";
    entry.run.header.hasGame = true;
    entry.run.header.game = {10, 500, score, height};
    return entry;
}

// Reduces entries to their file names in the order given, so that a ranking can be compared as one
// list and a failure prints readable names.
std::vector<std::string> NamesOf(const std::vector<HallEntry>& entries)
{
    std::vector<std::string> names;
    for (const HallEntry& entry : entries) {
        names.push_back(entry.fileName);
    }
    return names;
}

TEST(HallOfFame, ScoreThenHeightThenTheEarlierDate)
{
    // Listed out of order, so that the sort has work to do. "best" wins on 41 points despite
    // height 0, "higher" beats the other 40s by 31 to 30 although its date is the latest, one
    // second parts "earlier" from "later", and "low" comes last in spite of height 90.
    const std::vector<HallEntry> entries = {
        Entry("later", 40, 30, "2026-12-16T19:36:40Z"), Entry("low", 10, 90, "2026-12-16T19:36:39Z"),
        Entry("best", 41, 0, "2026-12-17T00:00:00Z"),   Entry("higher", 40, 31, "2026-12-18T00:00:00Z"),
        Entry("earlier", 40, 30, "2026-12-16T19:36:39Z"),
    };
    EXPECT_EQ(NamesOf(BestEntries(entries)), (std::vector<std::string>{"best", "higher", "earlier", "later", "low"}));
}

TEST(HallOfFame, TenAreShownAndAGameRanksOnlyAmongThem)
{
    std::vector<HallEntry> entries;
    // Scores run 100, 90, down to 10, which makes ten entries; the one added after the loop scores
    // 5 and has to fall off the table.
    for (int32_t score = 100; score > 0; score -= 10) {
        entries.push_back(Entry(std::to_string(score), score, 5, "2026-12-16T19:36:39Z"));
    }
    entries.push_back(Entry("eleventh", 5, 5, "2026-12-16T19:36:39Z"));
    const std::vector<HallEntry> best = BestEntries(entries);
    // A fatal check, because back() on an empty vector below would be undefined.
    ASSERT_EQ(best.size(), HALL_SIZE);
    EXPECT_EQ(best.back().fileName, "10");

    struct Case {
        int32_t score;
        int32_t height;
        const char* date;
        bool ranks;
    };
    // The bar is the tenth entry: score 10, height 5, 2026-12-16T19:36:39Z. The case with height 4
    // has an earlier date and still fails, since height is compared before the date.
    const Case cases[] = {
        {11, 0, "2026-12-20T00:00:00Z", true},   // above the tenth
        {10, 6, "2026-12-20T00:00:00Z", true},   // its score, higher
        {10, 5, "2026-12-15T00:00:00Z", true},   // its score and height, earlier
        {10, 5, "2026-12-16T19:36:39Z", false},  // the same result at the same time: the one kept stays
        {10, 4, "2026-12-15T00:00:00Z", false},
        {0, 0, "2026-12-15T00:00:00Z", false},
    };
    for (const Case& c : cases) {
        // All eleven entries are passed in, so the cut to ten happens inside WouldRank. The
        // 10-point, height-4 run would beat "eleventh" with its 5 points, yet it must not rank.
        EXPECT_EQ(WouldRank(Entry("new", c.score, c.height, c.date).run.header, entries), c.ranks)
            << c.score << " " << c.height << " " << c.date;
    }
    // With no entries there is no bar to pass, so even 0 points and a height below zero rank.
    EXPECT_TRUE(WouldRank(Entry("new", 0, -58, "2026-12-20T00:00:00Z").run.header, {}));
}

TEST(HallOfFame, EntriesAreRunsWithTheirWholeHeader)
{
    // Holds neither date, player nor game. The cases add those three lines, and the refused ones
    // with a header leave one out or spoil one part.
    const std::string header = "#! drelk-run: 1\n#! program: drelk 1.0.0\n";
    const std::string events = "10 down escape\n11 up escape\n";
    struct Case {
        std::string text;
        bool entry;
    };
    // In the case ending in "10 down esc" the header is whole and the last event is cut short, so
    // it is the events that get it refused. The binary case gives its length, 10, because a string
    // built from the bare literal would stop at the first zero byte.
    const Case cases[] = {
        {header + "#! date: 2026-12-16T19:36:39Z\n#! player: ada\n#! game: 11 30 0 -58\n" + events, true},
        {events, false},  // a plain script
        {header + "#! player: ada\n#! game: 11 30 0 -58\n" + events, false},
        {header + "#! date: 2026-12-16T19:36:39Z\n#! game: 11 30 0 -58\n" + events, false},
        {header + "#! date: 2026-12-16T19:36:39Z\n#! player: ada\n" + events, false},
        {header + "#! date: 16.12.2026\n#! player: ada\n#! game: 11 30 0 -58\n" + events, false},
        {header + "#! date: 2026-12-16T19:36:39Z\n#! player: ada\n#! game: 11 30 0 -58\n10 down esc", false},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), false},
    };
    for (const Case& c : cases) {
        // A fresh run for each case, so that nothing parsed from an earlier text can carry over.
        RecordedRun run;
        EXPECT_EQ(ParseHallEntry(c.text, run), c.entry) << c.text;
    }
}

TEST(HallOfFame, TableAndFileNames)
{
    HallTable table;
    table.entries = {Entry("a", 445, 205, "2026-12-16T19:36:39Z"), Entry("b", 17, -3, "2026-12-16T20:00:00Z")};
    // Three characters but four bytes in UTF-8. The expected row pads it exactly like "ada", so
    // the column width has to be counted in characters for the proof column to line up.
    table.entries[1].run.header.player = "Zoë";
    // Goes by position: verified[i] is the verdict on entries[i], so both lists need the same
    // length.
    table.verified = {true, false};
    EXPECT_EQ(FormatHallTable(table),
              "rank  score  height  date                  player            proof\n"
              "   1    445     205  2026-12-16T19:36:39Z  ada               verified\n"
              "   2     17      -3  2026-12-16T20:00:00Z  Zoë               not verified\n");
    EXPECT_EQ(FormatHallTable({}), "no games kept yet\n");
    // The date loses its dashes and colons, and the two numbers follow it. Windows does not allow
    // colons in file names.
    EXPECT_EQ(HallEntryFileName("2026-12-16T19:36:39Z", 4242, 2), "20261216T193639Z-4242-2.run");
}

ShellEvent Key(uint32_t virtualKey, bool down)
{
    ShellEvent event;
    event.kind = down ? ShellEventKind::KeyDown : ShellEventKind::KeyUp;
    event.virtualKey = virtualKey;
    return event;
}

// H in the title shows the table; while shown every key is the overlay's,
// down, repeat and up; keys held before it opened still reach the game on
// release; outside the title H is an ordinary key.
TEST(HallOverlay, TakesItsKeysAndNoOthers)
{
    // Counts how often the overlay asks for the table; the check after the steps relies on it.
    int32_t reads = 0;
    HallOverlay overlay([&] {
        ++reads;
        return HallTable{};
    });
    // Letters follow A in order, so H is A plus 7.
    constexpr uint32_t H = VK_CODE_A + ('H' - 'A');
    struct Step {
        ShellEvent event;
        bool inTitle;
        bool taken;
        bool shownAfter;
    };
    // The steps run in order through one overlay, each starting from the state the last one left.
    // Escape's release is taken although the table is already hidden: its press never reached the
    // game, so a lone release must not either. The last Escape, pressed with the table hidden, is
    // the game's again.
    const Step steps[] = {
        {Key(H, true), false, false, false},  // in a game: the game's
        {Key(H, false), false, false, false},
        {Key(VK_CODE_LEFT, true), true, false, false},
        {Key(H, true), true, true, true},  // opens
        {Key(H, true), true, true, true},  // a repeat
        {Key(H, false), true, true, true},
        {Key(VK_CODE_LEFT, false), true, false, true},  // held before: the game's release
        {Key(VK_CODE_ESCAPE, true), true, true, false},  // closes, and is not a start
        {Key(VK_CODE_ESCAPE, false), true, true, false},
        {Key(VK_CODE_ESCAPE, true), true, false, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // TakesEvent has to run before Shown is asked, since it is what opens and closes the
        // table.
        EXPECT_EQ(overlay.TakesEvent(steps[i].event, steps[i].inTitle), steps[i].taken) << "step " << i;
        EXPECT_EQ(overlay.Shown(), steps[i].shownAfter) << "step " << i;
    }
    // One opening makes one read; the repeated H while the table shows must not load it again.
    EXPECT_EQ(reads, 1);
}

// While the table shows, a digit picks the entry of that rank (0 the tenth)
// and hides it; a digit past the last entry only hides it; a pick is taken once.
TEST(HallOverlay, DigitsPickTheEntryOfTheirRank)
{
    HallTable table;
    for (int32_t rank = 1; rank <= 10; ++rank) {
        // Scores fall from 99 to 90 as the rank goes from 1 to 10, and the name carries the rank,
        // so a picked name tells which place was chosen.
        table.entries.push_back(Entry("entry" + std::to_string(rank), 100 - rank, 0, "2026-12-16T10:00:00Z"));
    }
    constexpr uint32_t H = VK_CODE_A + ('H' - 'A');
    struct Case {
        std::vector<HallEntry> entries;
        uint32_t digit;
        const char* picked;  // nullptr: none
    };
    // Digit 3 with two entries and digit 1 with none are the picks past the end; they must come
    // back as no pick rather than index outside the list.
    const Case cases[] = {
        {table.entries, VK_CODE_0 + 1, "entry1"},
        {table.entries, VK_CODE_0 + 9, "entry9"},
        {table.entries, VK_CODE_0, "entry10"},
        {{table.entries.begin(), table.entries.begin() + 2}, VK_CODE_0 + 3, nullptr},
        {{}, VK_CODE_0 + 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked ? c.picked : "none");
        // A new overlay for each case, so no pick is left from the one before. The verdicts are
        // sized to the entries to keep the two lists in step.
        HallOverlay overlay([&] { return HallTable{c.entries, std::vector<bool>(c.entries.size(), true)}; });
        HallEntry entry;
        ASSERT_TRUE(overlay.TakesEvent(Key(H, true), true));
        EXPECT_FALSE(overlay.TakePicked(entry)) << "nothing picked while the table shows";
        // The digit is the overlay's even when no entry has that rank, so it does not slip through
        // to the game.
        ASSERT_TRUE(overlay.TakesEvent(Key(c.digit, true), true));
        EXPECT_FALSE(overlay.Shown());
        EXPECT_EQ(overlay.TakePicked(entry), c.picked != nullptr);
        if (c.picked) {
            EXPECT_EQ(entry.fileName, c.picked);
        }
        EXPECT_FALSE(overlay.TakePicked(entry)) << "a pick is taken once";
    }
    // Outside the table a digit is the game's.
    HallOverlay overlay([&] { return table; });
    // H was not pressed here, so the table is hidden and the digit passes through although ten
    // entries could be picked.
    HallEntry entry;
    EXPECT_FALSE(overlay.TakesEvent(Key(VK_CODE_0 + 1, true), true));
    EXPECT_FALSE(overlay.TakePicked(entry));
}

TEST(CommandLine, ScoresAndPlayerName)
{
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string playerName;
    };
    // The length limit lies between "sixteen-letters!", 16 characters and accepted, and
    // "seventeen-letters", 17 and refused. An empty name, a control character and a second --name
    // are refused too.
    const Case cases[] = {
        {{"--scores"}, Action::Scores, ""},
        {{"--name", "ada"}, Action::Play, "ada"},
        {{"--name", "Zoë Ångström"}, Action::Play, "Zoë Ångström"},
        {{"--record", "run.txt", "--name", "sixteen-letters!"}, Action::Play, "sixteen-letters!"},
        {{"--name"}, Action::Refuse, ""},
        {{"--name", ""}, Action::Refuse, ""},
        {{"--name", "seventeen-letters"}, Action::Refuse, ""},
        {{"--name", "tab\there"}, Action::Refuse, ""},
        {{"--name", "a", "--name", "b"}, Action::Refuse, "a"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << c.args.back();
        // Checked for refused lines as well: a bad name is not stored, while in the repeated case
        // the first name, "a", stays in place beside the refusal.
        EXPECT_EQ(line.playerName, c.playerName) << c.args.back();
    }
}

}  // namespace
