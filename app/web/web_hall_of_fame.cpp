// The hall of fame in the browser page.
#include "app/web/web_hall_of_fame.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/keep/game_keeper.h"
#include "app/keep/hall_of_fame.h"
#include "drelk_version.h"
#include "game/game_state.h"

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(name)))
#define PAGE_IMPORT(name) extern "C" __attribute__((import_module("page"), import_name(name)))

// The page stores a kept entry under a name of its own, and gives it back
// under that name (drelk_add_entry) on the next load.
PAGE_IMPORT("keep_run")
void PageKeepRun(const char* text, uint32_t textLength);

namespace {

std::string inbox;   // text the page writes for the next call
std::string outbox;  // text the module gives the page, zero-terminated
std::vector<HallEntry> entries;
std::map<std::string, bool> proved;  // by file name: the page's replay proved the entry
std::string player = "player";
std::unique_ptr<GameKeeper> keeper;

// Kept here too, so later games of this page rank against it; the page names
// it, stores it and proves it (drelk_add_entry with its name) when the table is read.
void Keep(const RecordedRun& played)
{
    if (!WouldRank(played.header, entries)) {
        return;
    }
    // The name in the page's field when the game ended is the player's.
    RecordedRun run = played;
    run.header.player = player;
    const std::string text = FormatRun(run);
    entries.push_back({"kept " + std::to_string(entries.size()), run});
    PageKeepRun(text.data(), static_cast<uint32_t>(text.size()));
}

class WebObserver final : public RunObserver {
public:
    void KeyReached(uint32_t virtualKey, bool down) override { keeper->KeyReached(virtualKey, down); }
    void FrameRan(const Engine& app) override { keeper->FrameRan(!app.audio); }
    void ScreenshotAsked(const Engine&) override {}
};

WebObserver observer;

}  // namespace

// A buffer of size bytes for the page to write the next call's text into.
PAGE_EXPORT("drelk_inbox") char* DrelkInbox(uint32_t size)
{
    inbox.assign(size, '\0');
    return inbox.data();
}

// The inbox holds an entry's name in the page's store, a line end, and its
// text; verified says whether the page's replay proved it. An entry kept by
// this page (the same text) takes the name. 1 when it is an entry, else 0 (it
// is left out of the table).
PAGE_EXPORT("drelk_add_entry") int32_t DrelkAddEntry(int32_t verified)
{
    const size_t lineEnd = inbox.find('\n');
    HallEntry entry;
    if (lineEnd == std::string::npos || !ParseHallEntry(std::string_view(inbox).substr(lineEnd + 1), entry.run)) {
        return 0;
    }
    entry.fileName = inbox.substr(0, lineEnd);
    const std::string text = FormatRun(entry.run);
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const HallEntry& known) {
        return known.fileName == entry.fileName || FormatRun(known.run) == text;
    });
    if (same == entries.end()) {
        entries.push_back(std::move(entry));
    } else {
        same->fileName = entry.fileName;
    }
    proved[inbox.substr(0, lineEnd)] = verified != 0;
    return 1;
}

// The inbox holds the player's name: 1 when it is a valid one (it names the
// games kept from now on), else 0.
PAGE_EXPORT("drelk_set_player") int32_t DrelkSetPlayer()
{
    if (!IsValidPlayerName(inbox)) {
        return 0;
    }
    player = inbox;
    return 1;
}

// The table as text, zero-terminated, valid until the next call.
PAGE_EXPORT("drelk_table") const char* DrelkTable()
{
    HallTable table;
    table.entries = BestEntries(entries);
    for (const HallEntry& entry : table.entries) {
        table.verified.push_back(proved[entry.fileName]);
    }
    outbox = FormatHallTable(table);
    return outbox.c_str();
}

// The names of the table's entries, best first, one a line, zero-terminated,
// valid until the next call: the page opens an entry's run by its name.
PAGE_EXPORT("drelk_table_names") const char* DrelkTableNames()
{
    outbox.clear();
    for (const HallEntry& entry : BestEntries(entries)) {
        outbox += entry.fileName + "\n";
    }
    return outbox.c_str();
}

RunObserver* StartWebHallOfFame()
{
    // The title starts from the best entry the page's replay proved.
    for (const HallEntry& entry : BestEntries(entries)) {
        if (proved[entry.fileName]) {
            highScore = entry.run.header.game.score;
            highScoreHeight = entry.run.header.game.height;
            break;
        }
    }
    keeper = std::make_unique<GameKeeper>(KeeperStart{"drelk " DRELK_VERSION, player, highScore, highScoreHeight},
                                          Keep);
    return &observer;
}

void FinishWebHallOfFame()
{
    if (keeper) {
        keeper->Finish();
    }
}
