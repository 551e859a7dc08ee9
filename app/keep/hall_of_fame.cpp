// The hall of fame's order, file names and table.
#include "app/keep/hall_of_fame.h"

#include <algorithm>
#include <cstdio>

namespace {

// "2026-12-16T19:36:39Z": the only shape the program writes, and one that
// sorts by time as text.
bool IsUtcDate(std::string_view date)
{
    // Each d stands for a digit and every other character must match itself. The equal length
    // checked first keeps date[i] in range. Only the shape is tested, not whether the month or
    // hour exists.
    constexpr std::string_view SHAPE = "dddd-dd-ddTdd:dd:ddZ";
    if (date.size() != SHAPE.size()) {
        return false;
    }
    for (size_t i = 0; i < SHAPE.size(); ++i) {
        const bool digit = date[i] >= '0' && date[i] <= '9';
        if (SHAPE[i] == 'd' ? !digit : date[i] != SHAPE[i]) {
            return false;
        }
    }
    return true;
}

// Characters, not bytes, so that a name in any script lines up.
size_t Characters(std::string_view text)
{
    // In UTF-8 the second and later bytes of a character have 10 as their top bits. Counting the
    // other bytes counts characters: "é" is C3 A9 and counts as one.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

bool ParseHallEntry(std::string_view text, RecordedRun& run)
{
    ScriptError error;
    // The date's shape matters beyond this test: RanksBefore compares dates as text, which is
    // order in time only while they all have this form.
    return ParseRun(text, run, error) && run.header.present && run.header.hasGame &&
           IsValidPlayerName(run.header.player) && IsUtcDate(run.header.date);
}

// Headers equal in score, height and date give false both ways round, which BestEntries uses to
// recognise a tie.
bool RanksBefore(const RunHeader& a, const RunHeader& b)
{
    if (a.game.score != b.game.score) {
        return a.game.score > b.game.score;
    }
    if (a.game.height != b.game.height) {
        return a.game.height > b.game.height;
    }
    return a.date < b.date;
}

std::vector<HallEntry> BestEntries(std::vector<HallEntry> entries)
{
    // Ties of score, height and date keep one order on every reading.
    std::stable_sort(entries.begin(), entries.end(), [](const HallEntry& a, const HallEntry& b) {
        // Asked in both directions: if neither stands before the other they tie, and the file name
        // decides.
        if (RanksBefore(a.run.header, b.run.header) || RanksBefore(b.run.header, a.run.header)) {
            return RanksBefore(a.run.header, b.run.header);
        }
        return a.fileName < b.fileName;
    });
    if (entries.size() > HALL_SIZE) {
        entries.resize(HALL_SIZE);
    }
    return entries;
}

bool WouldRank(const RunHeader& candidate, const std::vector<HallEntry>& entries)
{
    // Counts the entries the candidate does not beat, so a full tie counts against it. With ten
    // entries and a candidate equal to the last, the count is 10 and it does not rank; with fewer
    // than ten entries any candidate does. The entries need not be sorted.
    const auto better = std::count_if(entries.begin(), entries.end(), [&](const HallEntry& entry) {
        return !RanksBefore(candidate, entry.run.header);
    });
    return static_cast<size_t>(better) < HALL_SIZE;
}

std::string HallEntryFileName(std::string_view date, uint32_t process, int32_t attempt)
{
    std::string name;
    for (const char c : date) {
        // Windows does not allow a colon in a file name.
        if (c != '-' && c != ':') {
            name += c;
        }
    }
    return name + "-" + std::to_string(process) + "-" + std::to_string(attempt) + std::string(HALL_ENTRY_SUFFIX);
}

std::string FormatHallTable(const HallTable& table)
{
    const std::vector<HallEntry>& entries = table.entries;
    const std::vector<bool>& verified = table.verified;
    if (entries.empty()) {
        return "no games kept yet\n";
    }
    std::string text = "rank  score  height  date                  player            proof\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const RunHeader& header = entries[i].run.header;
        // Large enough for any values: 20 digits for the rank, 11 characters for each int and 4
        // spaces, with the terminator, make 47.
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%4zu %6d %7d  ", i + 1, static_cast<int>(header.game.score),
                      static_cast<int>(header.game.height));
        // The longest valid name, 16 characters, and two spaces. A name of 5 characters gets 13
        // spaces; one of 18 or more would get a single space, because the unsigned subtraction
        // must not go below zero.
        const size_t nameWidth = 18;
        const size_t characters = Characters(header.player);
        text += numbers + header.date + "  " + header.player +
                 std::string(characters < nameWidth ? nameWidth - characters : 1, ' ') +
                 (i < verified.size() && verified[i] ? "verified" : "not verified") + "\n";
    }
    return text;
}
