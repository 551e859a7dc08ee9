// The hall of fame: the kept runs of the best games, the order they stand in,
// the names of their files and the table that shows them. Plain text work;
// where the files live is the platform's (app/user_files.h, the page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "capture/run.h"

// The table shows this many entries, and a game is kept when it would stand
// among them.
constexpr size_t HALL_SIZE = 10;

// An entry files' names end so; anything else in the store is not an entry.
constexpr std::string_view HALL_ENTRY_SUFFIX = ".run";

// An entry of the store: its file's name and the run it holds.
struct HallEntry {
    std::string fileName;
    RecordedRun run;
};

// The table as shown: the best entries, best first, and whether the replay of
// each proves it.
struct HallTable {
    std::vector<HallEntry> entries;
    std::vector<bool> verified;
};

// Reads an entry's text: a run whose header gives its date, its player and its
// game. False for anything else (a plain script, a damaged or foreign file).
bool ParseHallEntry(std::string_view text, RecordedRun& run);

// Whether the game of a stands before the game of b: the higher score, then
// the greater height, then the earlier date.
bool RanksBefore(const RunHeader& a, const RunHeader& b);

// The HALL_SIZE best of the entries, best first.
std::vector<HallEntry> BestEntries(std::vector<HallEntry> entries);

// Whether a game kept with this header would stand among the HALL_SIZE best of
// the entries.
bool WouldRank(const RunHeader& candidate, const std::vector<HallEntry>& entries);

// The file name of an entry kept at date (as the header gives it) by the
// program numbered process, attempt counting from 1 when a name is taken:
// "20261216T193639Z-4242-1.run".
std::string HallEntryFileName(std::string_view date, uint32_t process, int32_t attempt);

// The table as text, one line per entry: rank, score, height, date, player and
// "verified" or "not verified".
std::string FormatHallTable(const HallTable& table);
