// Telling a script file from a run code or a link, and loading either.
#include "capture/run_source.h"

#include <cstdio>

#include "capture/run_code.h"

namespace {

// No code is shorter than the version, the dot and the seven characters of
// the envelope's head.
constexpr size_t MIN_CODE_CHARS = 9;

bool FileExists(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view SPACE = " \t\r\n";
    size_t start = text.find_first_not_of(SPACE);
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(SPACE) - start + 1);
}

}  // namespace

// Text meant as a code: a link with a run, or a version number, a dot and
// base64url characters.
bool LooksLikeRunCode(std::string_view text)
{
    text = Trimmed(text);
    if (text.find("#run=") != std::string_view::npos) {
        return true;
    }
    size_t dot = text.find('.');
    if (dot == 0 || dot == std::string_view::npos || text.size() < MIN_CODE_CHARS) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool fits = i < dot ? (c >= '0' && c <= '9')
                            : i == dot || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                  (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!fits) {
            return false;
        }
    }
    return true;
}

bool LoadRunFrom(std::string_view fileCodeOrLink, RecordedRun& run, std::string& error)
{
    std::string path(fileCodeOrLink);
    std::string_view text = Trimmed(fileCodeOrLink);
    if (!FileExists(path) && LooksLikeRunCode(text)) {
        if (!DecodeRunCode(text, run, error)) {
            error = "run code: " + error;
            return false;
        }
        return true;
    }
    return LoadRun(path, run, error);
}
