// The hall of fame on the desktop: the entries and the player's name in the
// player's store (store_files.h), and the verdict of a replay on each entry.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/keep/hall_of_fame.h"

// The folder of the entries: "hall-of-fame" in the store.
std::string HallFolder();

// Every entry in folder that reads as one; other files are left alone.
std::vector<HallEntry> LoadHallEntries(const std::string& folder);

// Writes the run into folder as a new entry when it stands among the best of
// the entries there now. False when it ranks and cannot be written; error
// says why.
bool KeepIfRanks(const std::string& folder, const RecordedRun& run, std::string& error);

// The best entries of folder, best first, each with whether its replay proves
// it. verdicts holds the verdicts already known, by file name, and takes the
// new ones: a kept file does not change.
HallTable ReadHallTable(const std::string& folder, std::map<std::string, bool>& verdicts);

// The best entry of folder whose replay proves it, if any; verdicts as for
// ReadHallTable.
bool BestVerifiedEntry(const std::string& folder, std::map<std::string, bool>& verdicts, HallEntry& best);

// The player's name: the one kept by --name, else the account's name when it
// is a valid one, else "player".
std::string PlayerName();

// Keeps name as the player's name for this and later runs.
bool SavePlayerName(const std::string& name, std::string& error);
