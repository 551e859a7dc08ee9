// Runs: the header lines, the events after them, and the text of both.
#include "capture/run.h"

#include <charconv>

namespace {

// Reads and writes recorded runs: input scripts whose leading '#!' lines carry a header. ParseRun
// goes over the same text twice, with ParseHeader for the header and then ParseInputScript for the
// events. The second pass skips the header lines as comments, and both count lines from 1, so an
// error of either pass names the line in the file. TakeHeaderValue checks each known value and
// sets the fields by which FormatRun decides what to write.
constexpr std::string_view HEADER_MARK = "#!";
constexpr size_t MAX_PLAYER_CHARACTERS = 16;
constexpr size_t MAX_PROGRAM_CHARACTERS = 64;

// The number of code points of valid UTF-8 text without control characters
// (C0, DEL, C1), or -1.
int64_t CountPrintableCharacters(std::string_view text)
{
    int64_t count = 0;
    // Each round decodes one code point of length bytes. The bytes E2 82 AC build up as 0x2, 0x82,
    // 0x20AC and count as one character.
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        uint32_t codePoint = 0;
        size_t length = 0;
        if (lead < 0x80) {
            codePoint = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1Fu;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0Fu;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            codePoint = lead & 0x07u;
            length = 4;
        } else {
            return -1;
        }
        if (i + length > text.size()) {
            return -1;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return -1;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // The smallest code point that needs each length, indexed by length; entry 0 is not used.
        // C0 80 decodes to 0, which is below 0x80, so this needlessly long spelling is refused.
        constexpr uint32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
        const bool overlong = codePoint < SHORTEST[length];
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
        if (overlong || surrogate || codePoint > 0x10FFFF || control) {
            return -1;
        }
        i += length;
    }
    return count;
}

bool IsPrintableText(std::string_view text, size_t maxCharacters)
{
    const int64_t count = CountPrintableCharacters(text);
    // The first test must precede the cast, which would turn -1 into a huge count. Empty text
    // counts 0 and is refused too.
    return count >= 1 && static_cast<size_t>(count) <= maxCharacters;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Exactly count blank-separated decimal numbers, each within int32_t.
bool ParseNumbers(std::string_view text, int32_t* values, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        text = Trimmed(text);
        const char* end = text.data() + text.size();
        auto [stop, failure] = std::from_chars(text.data(), end, values[i]);
        // A number must end at a blank or at the end of the text, so '12x' fails. from_chars takes
        // a minus sign but no plus, and it reports a failure for a value outside int32_t and for
        // empty text, which is how too few numbers are noticed.
        if (failure != std::errc() || stop == text.data() || (stop != end && *stop != ' ' && *stop != '\t')) {
            return false;
        }
        text.remove_prefix(static_cast<size_t>(stop - text.data()));
    }
    return Trimmed(text).empty();
}

// "YYYY-MM-DDTHH:MM:SSZ": the one spelling, so dates order as text.
bool IsUtcDate(std::string_view text)
{
    constexpr std::string_view PATTERN = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != PATTERN.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // A 'd' in the pattern stands for any digit, every other character for itself.
        const bool digitWanted = PATTERN[i] == 'd';
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (digitWanted ? !isDigit : text[i] != PATTERN[i]) {
            return false;
        }
    }
    return true;
}

// One known key's value into the header; false with a problem when it is bad.
bool TakeHeaderValue(std::string_view key, std::string_view value, RunHeader& header, std::string& problem)
{
    if (key == "drelk-run") {
        int32_t version = 0;
        if (!ParseNumbers(value, &version, 1) || version != RUN_HEADER_VERSION) {
            problem = "the run header's version is not " + std::to_string(RUN_HEADER_VERSION);
            return false;
        }
        // Set by this key alone; ParseHeader relies on that once it has read all the header lines.
        header.present = true;
    } else if (key == "program") {
        if (!IsPrintableText(value, MAX_PROGRAM_CHARACTERS)) {
            problem = "the program is not 1 to 64 printable characters";
            return false;
        }
        header.program = value;
    } else if (key == "date") {
        if (!IsUtcDate(value)) {
            problem = "the date is not of the form 2026-12-16T19:36:39Z";
            return false;
        }
        header.date = value;
    } else if (key == "player") {
        if (!IsValidPlayerName(value)) {
            problem = "the player's name is not 1 to 16 printable characters";
            return false;
        }
        header.player = value;
    } else if (key == "start-best") {
        int32_t numbers[2];
        if (!ParseNumbers(value, numbers, 2) || numbers[0] < 0) {
            problem = "start-best is not 'SCORE HEIGHT'";
            return false;
        }
        header.hasStartBest = true;
        header.startBestScore = numbers[0];
        header.startBestHeight = numbers[1];
    } else if (key == "game") {
        int32_t numbers[4];
        // Requires 0 <= START < END and a score of at least 0, while the height may be negative:
        // '120 900 50 -3' passes, '900 900 50 3' does not.
        if (!ParseNumbers(value, numbers, 4) || numbers[0] < 0 || numbers[1] <= numbers[0] || numbers[2] < 0) {
            problem = "game is not 'START END SCORE HEIGHT' with START before END";
            return false;
        }
        header.hasGame = true;
        header.game = {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    return true;
}

bool IsKnownKey(std::string_view key)
{
    return key == "drelk-run" || key == "program" || key == "date" || key == "player" || key == "start-best" ||
           key == "game";
}

// Reads the header lines before the first event into header.
bool ParseHeader(std::string_view text, RunHeader& header, ScriptError& error)
{
    std::vector<std::string_view> seenKeys;
    int32_t lineNumber = 0;
    int32_t firstHeaderLine = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Blank lines and plain '#' comments do not end the header. After the first event a '#!'
        // line is no longer looked at here and is just a comment to ParseInputScript.
        if (!line.empty() && line.front() != '#') {
            break;  // the first event: the header is over
        }
        if (!line.starts_with(HEADER_MARK)) {
            continue;
        }
        line.remove_prefix(HEADER_MARK.size());
        // Splits at the first colon, so the colons in a date's time stay in the value. A line
        // without a colon gets an empty key and is refused before colon + 1 is used.
        const size_t colon = line.find(':');
        const std::string_view key = colon == std::string_view::npos ? "" : Trimmed(line.substr(0, colon));
        if (key.empty()) {
            error = {lineNumber, "a header line is not '#! key: value'"};
            return false;
        }
        // Skipped ahead of the duplicate check and of firstHeaderLine, so unknown keys may repeat
        // and do not by themselves call for a 'drelk-run' line.
        if (!IsKnownKey(key)) {
            continue;
        }
        for (std::string_view seen : seenKeys) {
            if (seen == key) {
                error = {lineNumber, "the header gives '" + std::string(key) + "' twice"};
                return false;
            }
        }
        seenKeys.push_back(key);
        firstHeaderLine = firstHeaderLine == 0 ? lineNumber : firstHeaderLine;
        std::string problem;
        if (!TakeHeaderValue(key, Trimmed(line.substr(colon + 1)), header, problem)) {
            error = {lineNumber, problem};
            return false;
        }
    }
    // Tested after the loop because the keys may come in any order. The error points at the first
    // known key; a script with no known key is accepted as a plain script.
    if (firstHeaderLine != 0 && !header.present) {
        error = {firstHeaderLine, "the run header has no 'drelk-run' line"};
        return false;
    }
    return true;
}

}  // namespace

bool IsValidPlayerName(std::string_view name)
{
    return IsPrintableText(name, MAX_PLAYER_CHARACTERS);
}

bool ParseRun(std::string_view text, RecordedRun& run, ScriptError& error)
{
    // ParseInputScript appends, so without this reset a second parse into the same run would keep
    // the old events, and header fields the new text lacks would survive.
    run = RecordedRun{};
    return ParseHeader(text, run.header, error) && ParseInputScript(text, run.events, error);
}

bool LoadRun(const std::string& path, RecordedRun& run, std::string& error)
{
    std::string text;
    if (!ReadScriptFile(path, text, error)) {
        return false;
    }
    ScriptError scriptError;
    // By now run has been reset, so a failed parse can leave it partly filled, whereas an
    // unreadable file leaves it untouched.
    if (!ParseRun(text, run, scriptError)) {
        error = path + ":" + std::to_string(scriptError.line) + ": " + scriptError.message;
        return false;
    }
    return true;
}

std::string FormatRun(const RecordedRun& run)
{
    std::string text;
    const RunHeader& header = run.header;
    // Without present the other header fields are not written, even if set: ParseHeader would
    // refuse them without a 'drelk-run' line. Empty or unset fields get no line, since an empty
    // value would not parse either.
    if (header.present) {
        text += "#! drelk-run: " + std::to_string(RUN_HEADER_VERSION) + "\n";
        if (!header.program.empty()) {
            text += "#! program: " + header.program + "\n";
        }
        if (!header.date.empty()) {
            text += "#! date: " + header.date + "\n";
        }
        if (!header.player.empty()) {
            text += "#! player: " + header.player + "\n";
        }
        if (header.hasStartBest) {
            text += "#! start-best: " + std::to_string(header.startBestScore) + " " +
                    std::to_string(header.startBestHeight) + "\n";
        }
        if (header.hasGame) {
            const RunGame& game = header.game;
            text += "#! game: " + std::to_string(game.startFrame) + " " + std::to_string(game.endFrame) + " " +
                    std::to_string(game.score) + " " + std::to_string(game.height) + "\n";
        }
    }
    for (const ScriptEvent& event : run.events) {
        text += std::to_string(event.frame) + (event.down ? " down " : " up ") + ScriptKeyName(event.virtualKey) +
                "\n";
    }
    return text;
}
