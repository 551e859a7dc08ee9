// Input scripts: key names, the line parser and the file loader.
#include "capture/input_script.h"

#include <cstdio>
#include <limits>

namespace {

// Turns script text into key events and translates key names to virtual-key codes and back.
// LoadInputScript gets the whole file from ReadScriptFile; ParseInputScript cuts the text into
// lines, skips blanks and comments and hands the others to ParseEventLine, which takes them apart
// word by word. Both name directions use one table and the same three code ranges, so a range
// changed in one must change in the other. Errors gain detail on the way up: the cause first, then
// the line number, then the path.
struct NamedKey {
    std::string_view name;
    uint32_t virtualKey;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"left", 37},   {"up", 38},         {"right", 39},    {"down", 40},   {"space", 32},
    {"escape", 27}, {"return", 13},     {"multiply", 106}, {"subtract", 109},
};

// Scripts are small; a limit keeps a wrong file (a disk image, a log) from
// exhausting memory before its first line is rejected.
constexpr size_t MAX_SCRIPT_BYTES = 256u << 20;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The next blank-separated word of a line, consumed from rest.
std::string_view NextWord(std::string_view& rest)
{
    size_t start = 0;
    while (start < rest.size() && IsBlank(rest[start])) {
        ++start;
    }
    size_t end = start;
    while (end < rest.size() && !IsBlank(rest[end])) {
        ++end;
    }
    std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

// A word as error messages show it: quoted, shortened, with control bytes and
// non-ASCII bytes as '?', so a binary file cannot garble the terminal.
std::string Quoted(std::string_view word)
{
    constexpr size_t MAX_SHOWN = 40;
    std::string shown = "'";
    // Works byte by byte: a two-byte UTF-8 letter shows as two '?', and a 50-byte word as its
    // first 40 bytes and '...'.
    for (size_t i = 0; i < word.size() && i < MAX_SHOWN; ++i) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        shown += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (word.size() > MAX_SHOWN) {
        shown += "...";
    }
    return shown + "'";
}

// A frame number: decimal digits only, at most the largest 32-bit frame.
bool ParseFrame(std::string_view word, int32_t& frame, std::string& problem)
{
    int64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            problem = "frame " + Quoted(word) + " is not a decimal number";
            return false;
        }
        value = value * 10 + (c - '0');
        // Checked after every digit, so value cannot overflow 64 bits: 2147483648 is still
        // 214748364 after nine digits and fails on the tenth.
        if (value > std::numeric_limits<int32_t>::max()) {
            problem = "frame " + Quoted(word) + " is too large";
            return false;
        }
    }
    frame = static_cast<int32_t>(value);
    return true;
}

// One event line (neither blank nor a comment).
bool ParseEventLine(std::string_view line, ScriptEvent& event, std::string& problem)
{
    std::string_view rest = line;
    std::string_view frameWord = NextWord(rest);
    std::string_view actionWord = NextWord(rest);
    std::string_view keyWord = NextWord(rest);
    // Words are taken in order, so an empty third word also covers a line of one or two words, and
    // the frame and action words used below are not empty.
    if (keyWord.empty()) {
        problem = "expected '<frame> <down|up> <key>'";
        return false;
    }
    std::string_view extra = NextWord(rest);
    if (!extra.empty()) {
        problem = "unexpected " + Quoted(extra) + " after the key";
        return false;
    }
    if (!ParseFrame(frameWord, event.frame, problem)) {
        return false;
    }
    if (actionWord == "down" || actionWord == "up") {
        event.down = actionWord == "down";
    } else {
        problem = Quoted(actionWord) + " is neither 'down' nor 'up'";
        return false;
    }
    int32_t virtualKey = VirtualKeyFromName(keyWord);
    if (virtualKey < 0) {
        problem = "unknown key " + Quoted(keyWord);
        return false;
    }
    event.virtualKey = static_cast<uint32_t>(virtualKey);
    return true;
}

}  // namespace

int32_t VirtualKeyFromName(std::string_view name)
{
    for (const NamedKey& key : NAMED_KEYS) {
        if (name == key.name) {
            return static_cast<int32_t>(key.virtualKey);
        }
    }
    // The match is exact and case-sensitive: '7' gives 55 and 'q' gives 65 + 16 = 81, while 'Q'
    // ends at -1.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return 48 + (name[0] - '0');
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return 65 + (name[0] - 'a');
    }
    constexpr std::string_view NUMPAD = "numpad";
    // The exact length leaves one character for the digit: 'numpad7' gives 96 + 7 = 103, while
    // 'numpad' and 'numpad10' fall through to -1.
    if (name.size() == NUMPAD.size() + 1 && name.starts_with(NUMPAD)) {
        char digit = name.back();
        if (digit >= '0' && digit <= '9') {
            return 96 + (digit - '0');
        }
    }
    return -1;
}

std::string ScriptKeyName(uint32_t virtualKey)
{
    for (const NamedKey& key : NAMED_KEYS) {
        if (virtualKey == key.virtualKey) {
            return std::string(key.name);
        }
    }
    if (virtualKey >= 48 && virtualKey <= 57) {
        return std::string(1, static_cast<char>('0' + (virtualKey - 48)));
    }
    if (virtualKey >= 65 && virtualKey <= 90) {
        return std::string(1, static_cast<char>('a' + (virtualKey - 65)));
    }
    if (virtualKey >= 96 && virtualKey <= 105) {
        return "numpad" + std::string(1, static_cast<char>('0' + (virtualKey - 96)));
    }
    return "";
}

bool ParseInputScript(std::string_view text, std::vector<ScriptEvent>& events, ScriptError& error)
{
    int32_t lineNumber = 0;
    // No frame can be below this start, since ParseFrame accepts no sign. Equal frames pass the
    // order check, so several keys can change before one frame.
    int32_t lastFrame = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline: find then gives npos, substr takes all that is left
        // and text becomes empty, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // For CRLF files: with the carriage return left on, the key's name would match nothing and
        // a blank line would be parsed as an event.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::string_view rest = line;
        std::string_view first = NextWord(rest);
        if (first.empty() || first.front() == '#') {
            continue;
        }
        ScriptEvent event{};
        std::string problem;
        if (!ParseEventLine(line, event, problem)) {
            error = {lineNumber, problem};
            return false;
        }
        if (event.frame < lastFrame) {
            error = {lineNumber, "frame " + std::to_string(event.frame) + " comes after frame " +
                                     std::to_string(lastFrame) + "; frames must not decrease"};
            return false;
        }
        lastFrame = event.frame;
        // Added to what the caller's vector already holds; nothing here clears it.
        events.push_back(event);
    }
    return true;
}

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": cannot open the script";
        return false;
    }
    text.clear();
    char chunk[65536];
    size_t got = 0;
    // The size is tested before each append, so text can pass the limit by at most one chunk. That
    // is enough for the check below to tell a file that is too large from one of exactly 256 MiB.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() <= MAX_SCRIPT_BYTES) {
        text.append(chunk, got);
    }
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart,
    // and it must be asked before fclose ends the stream.
    bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        error = path + ": cannot read the script";
        return false;
    }
    if (text.size() > MAX_SCRIPT_BYTES) {
        error = path + ": the script is larger than 256 MiB";
        return false;
    }
    return true;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error)
{
    std::string text;
    if (!ReadScriptFile(path, text, error)) {
        return false;
    }
    ScriptError scriptError;
    if (!ParseInputScript(text, events, scriptError)) {
        error = path + ":" + std::to_string(scriptError.line) + ": " + scriptError.message;
        return false;
    }
    return true;
}
