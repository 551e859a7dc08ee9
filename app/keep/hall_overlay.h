// The hall of fame over the picture: H (or the pad's top face button, which
// gives H) in the title shows the table until the next key; a digit key picks
// the entry of that rank (0 for the tenth) to watch. While it shows, the keys
// are its own: neither they nor their releases reach the game or a recording
// of it.
#pragma once

#include <bitset>
#include <functional>
#include <optional>

#include "app/keep/hall_of_fame.h"
#include "app/shell.h"

class HallOverlay {
public:
    using TableFunction = std::function<HallTable()>;

    explicit HallOverlay(TableFunction readTable) : readTable(std::move(readTable)) {}

    // Whether the event is the overlay's: H going down in the title (inTitle)
    // reads the table and shows it (the title waits while the entries are
    // proved); any other key down while it shows hides
    // it; the repeats and releases of the keys it took are its own too.
    bool TakesEvent(const ShellEvent& event, bool inTitle);
    // Puts the table into the screen's overlay for the next picture, while shown.
    void Draw(ScreenHandle screen) const;
    bool Shown() const { return shown; }
    // The entry picked with a digit key since the last call, if any.
    bool TakePicked(HallEntry& entry);

private:
    TableFunction readTable;
    HallTable table;
    std::optional<size_t> picked;  // an index into table.entries
    bool shown = false;
    std::bitset<256> takenKeys;  // keys that went down into the overlay and are still held
};
