// The hall of fame over the picture.
#include "app/keep/hall_overlay.h"

#include <string>

namespace {

// Decides which key events belong to the hall of fame's table, and draws that table while it is
// shown. TakesEvent opens it on H, closes it on the next key and remembers a digit's rank in
// picked, which TakePicked later turns into an entry. Each key taken is marked in takenKeys until
// its release, so the game never sees half of a key stroke.
constexpr uint32_t VK_CODE_H = 'H';
constexpr uint32_t VK_CODE_DIGIT_0 = '0';
constexpr uint32_t VK_CODE_DIGIT_9 = '9';

// Columns in client pixels for the overlay's small font: a 320-pixel line
// cannot hold the printed table's widths.
constexpr int32_t LINE_HEIGHT = 15;
constexpr int32_t TOP = 12;
constexpr int32_t COLUMNS[] = {4, 22, 64, 104, 170, 272};

void PutRow(ScreenHandle screen, int32_t y, const std::string (&cells)[6])
{
    for (size_t column = 0; column < 6; ++column) {
        ScreenPutText(screen, cells[column].c_str(), COLUMNS[column], y);
    }
}

}  // namespace

bool HallOverlay::TakesEvent(const ShellEvent& event, bool inTitle)
{
    const bool keyDown = event.kind == ShellEventKind::KeyDown;
    // The bound keeps the bitset's test, set and reset from throwing on a key number of 256 or
    // more.
    if ((!keyDown && event.kind != ShellEventKind::KeyUp) || event.virtualKey >= takenKeys.size()) {
        return false;
    }
    // A release follows its press: a key that went down before the table opened is not marked
    // here, so its release still reaches the game.
    if (!keyDown) {
        const bool taken = takenKeys.test(event.virtualKey);
        takenKeys.reset(event.virtualKey);
        return taken;
    }
    if (takenKeys.test(event.virtualKey)) {
        return true;  // a repeat of a key the overlay took
    }
    if (shown) {
        shown = false;
        takenKeys.set(event.virtualKey);
        if (event.virtualKey >= VK_CODE_DIGIT_0 && event.virtualKey <= VK_CODE_DIGIT_9) {
            // 1 to 9 are the ranks they name, 0 the tenth.
            const size_t rank = event.virtualKey == VK_CODE_DIGIT_0 ? 10 : event.virtualKey - VK_CODE_DIGIT_0;
            // A digit beyond the table just closes it: with three entries, 3 picks index 2 and 5
            // picks nothing.
            if (rank <= table.entries.size()) {
                picked = rank - 1;
            }
        }
        return true;
    }
    if (event.virtualKey != VK_CODE_H || !inTitle) {
        return false;
    }
    // Read anew at each opening, so games kept since the last one appear.
    table = readTable();
    shown = true;
    takenKeys.set(event.virtualKey);
    return true;
}

bool HallOverlay::TakePicked(HallEntry& entry)
{
    if (!picked) {
        return false;
    }
    // The index points into table, which is why hiding the overlay leaves the table filled.
    entry = table.entries[*picked];
    picked.reset();
    return true;
}

void HallOverlay::Draw(ScreenHandle screen) const
{
    if (!shown) {
        return;
    }
    ScreenSetTextRGB(screen, 255, 255, 255);
    PutRow(screen, TOP, {"#", "score", "height", "date", "player", "proof"});
    if (table.entries.empty()) {
        ScreenPutText(screen, "no games kept yet", COLUMNS[0], TOP + LINE_HEIGHT);
    }
    for (size_t i = 0; i < table.entries.size(); ++i) {
        const RunHeader& header = table.entries[i].run.header;
        const bool verified = i < table.verified.size() && table.verified[i];
        // The first entry is at y = 12 + 15 = 27, the tenth at 162. The date is cut to its first
        // 10 characters, the day, to fit its column.
        PutRow(screen, TOP + LINE_HEIGHT * static_cast<int32_t>(i + 1),
               {std::to_string(i + 1), std::to_string(header.game.score), std::to_string(header.game.height),
                header.date.substr(0, 10), header.player, verified ? "yes" : "no"});
    }
    if (!table.entries.empty()) {
        // Two lines past the last entry leaves one line blank: with ten entries, y = 12 + 15 * 12
        // = 192.
        ScreenPutText(screen, "1 to 9, 0: watch that game", COLUMNS[0],
                      TOP + LINE_HEIGHT * static_cast<int32_t>(table.entries.size() + 2));
    }
}
