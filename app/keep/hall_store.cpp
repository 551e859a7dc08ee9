// The hall of fame in the player's store.
#include "app/keep/hall_store.h"

#include "app/keep/run_verifier.h"
#include "app/keep/store_files.h"

namespace {

// An hour of play is a few hundred kilobytes of events; a larger file is not
// one the program wrote.
constexpr size_t ENTRY_MAX_BYTES = 16u << 20;
constexpr size_t NAME_MAX_BYTES = 256;
// Two programs keeping entries in the same second take other numbers.
constexpr int32_t MAX_NAME_ATTEMPTS = 100;
constexpr const char* DEFAULT_PLAYER = "player";

std::string NameFile()
{
    return PathInFolder(StoreFolder(), "player.txt");
}

// Whether the entry's replay proves it, replayed only when verdicts does not
// know it yet: a kept file does not change.
bool Verdict(const std::string& folder, const HallEntry& entry, std::map<std::string, bool>& verdicts)
{
    const auto known = verdicts.find(entry.fileName);
    if (known != verdicts.end()) {
        return known->second;
    }
    // A failed proof is remembered too, so a bad entry is not replayed at each reading.
    return verdicts[entry.fileName] = ReplayProvesEntry(PathInFolder(folder, entry.fileName));
}

}  // namespace

std::string HallFolder()
{
    return PathInFolder(StoreFolder(), "hall-of-fame");
}

// Files that do not parse as entries are skipped without a message. Callers must not count on the
// order; BestEntries sorts.
std::vector<HallEntry> LoadHallEntries(const std::string& folder)
{
    std::vector<HallEntry> entries;
    for (const StoreFile& file : ReadStoreFiles(folder, HALL_ENTRY_SUFFIX, ENTRY_MAX_BYTES)) {
        HallEntry entry{file.name, {}};
        if (ParseHallEntry(file.bytes, entry.run)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// True also means the run did not rank and nothing was written; false is kept for a store that
// failed, with the reason in error.
bool KeepIfRanks(const std::string& folder, const RecordedRun& run, std::string& error)
{
    // Tested before the folder is made, so a game that does not rank leaves the store untouched.
    if (!WouldRank(run.header, LoadHallEntries(folder))) {
        return true;
    }
    if (!MakeFolders(folder, error)) {
        return false;
    }
    const std::string text = FormatRun(run);
    for (int32_t attempt = 1; attempt <= MAX_NAME_ATTEMPTS; ++attempt) {
        const std::string path = PathInFolder(folder, HallEntryFileName(run.header.date, ProcessNumber(), attempt));
        // Only a taken name moves on to the next number; another failure ends the attempts at
        // once.
        switch (WriteNewFileAtomically(path, text, error)) {
        case NewFileResult::Written:
            return true;
        case NewFileResult::Exists:
            continue;
        case NewFileResult::Failed:
            return false;
        }
    }
    error = "every name for the entry is taken in " + folder;
    return false;
}

HallTable ReadHallTable(const std::string& folder, std::map<std::string, bool>& verdicts)
{
    HallTable table;
    table.entries = BestEntries(LoadHallEntries(folder));
    // One verdict per entry in the same order, since the table's readers match the two lists by
    // index. Entries outside the best ten are not replayed.
    for (const HallEntry& entry : table.entries) {
        table.verified.push_back(Verdict(folder, entry, verdicts));
    }
    return table;
}

// Replays from the best down and stops at the first proof: if the first entry fails and the second
// holds, at most two are replayed. When none holds, best is left as it was.
bool BestVerifiedEntry(const std::string& folder, std::map<std::string, bool>& verdicts, HallEntry& best)
{
    for (HallEntry& entry : BestEntries(LoadHallEntries(folder))) {
        if (Verdict(folder, entry, verdicts)) {
            best = std::move(entry);
            return true;
        }
    }
    return false;
}

// The saved name comes first, then the account's name, then the default, each passed over when it
// is not valid.
std::string PlayerName()
{
    std::string name;
    if (ReadSmallFile(NameFile(), NAME_MAX_BYTES, name)) {
        // SavePlayerName ends the file with a newline, and an editor may leave a carriage return
        // as well; both go before the name is checked.
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
            name.pop_back();
        }
        if (IsValidPlayerName(name)) {
            return name;
        }
    }
    name = AccountName();
    return IsValidPlayerName(name) ? name : DEFAULT_PLAYER;
}

bool SavePlayerName(const std::string& name, std::string& error)
{
    // The folder must exist before the file is written; if making it fails, nothing is saved and
    // error holds that reason.
    return MakeFolders(StoreFolder(), error) && SaveAtomically(NameFile(), name + "\n", error);
}
