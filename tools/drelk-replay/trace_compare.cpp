// Comparing two frame traces: where they first part, by frame and field.
#include "tools/drelk-replay/trace_compare.h"

#include <cstddef>

namespace {

// Takes the text up to the next separator (or the end) off text.
std::string_view TakeUntil(std::string_view& text, char separator)
{
    // Without a separator, end is npos and the whole text is taken. The separator itself is
    // dropped, so "a\n" gives "a" and leaves nothing: a final line end does not open another line.
    size_t end = text.find(separator);
    std::string_view piece = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return piece;
}

// The first blank-separated field of a line, "frame=57" for a trace line.
std::string_view FirstField(std::string_view line)
{
    return line.substr(0, line.find(' '));
}

// A field is empty when its line has run out or when two blanks stand side by side.
std::string Shown(std::string_view field)
{
    return field.empty() ? "nothing" : std::string(field);
}

std::string Describe(std::string_view expectedLine, std::string_view actualLine, size_t lineNumber)
{
    std::string where = "line " + std::to_string(lineNumber) + " (" +
                        std::string(FirstField(expectedLine)) + ")";
    std::string_view expectedRest = expectedLine;
    std::string_view actualRest = actualLine;
    // Fields are paired by position, not by name. The shorter line keeps yielding empty fields
    // until the longer one is used up, so an extra x=1 is reported as "expected nothing, got x=1".
    while (!expectedRest.empty() || !actualRest.empty()) {
        std::string_view expectedField = TakeUntil(expectedRest, ' ');
        std::string_view actualField = TakeUntil(actualRest, ' ');
        if (expectedField != actualField) {
            return where + ": expected " + Shown(expectedField) + ", got " + Shown(actualField);
        }
    }
    // Reached when one line merely has a blank more at its end, which TakeUntil swallows without
    // yielding a field.
    return where + ": the lines differ in their separators";
}

// text is the function's own copy of the view, so counting leaves the caller's view whole.
size_t CountLines(std::string_view text)
{
    size_t lines = 0;
    while (!text.empty()) {
        TakeUntil(text, '\n');
        ++lines;
    }
    return lines;
}

}  // namespace

std::string FirstTraceDifference(std::string_view expected, std::string_view actual)
{
    if (expected == actual) {
        return "";
    }
    size_t lineNumber = 0;
    // Both counts are taken before the loop, which eats the views up as it compares.
    size_t expectedLines = CountLines(expected);
    size_t actualLines = CountLines(actual);
    while (!expected.empty() && !actual.empty()) {
        ++lineNumber;
        std::string_view expectedLine = TakeUntil(expected, '\n');
        std::string_view actualLine = TakeUntil(actual, '\n');
        if (expectedLine != actualLine) {
            return Describe(expectedLine, actualLine, lineNumber);
        }
    }
    // All lines the two traces share are equal here, so one of them simply stops early.
    if (expectedLines != actualLines) {
        return "the trace has " + std::to_string(actualLines) + " lines, expected " +
               std::to_string(expectedLines);
    }
    return "the traces differ only in their line ends";
}
