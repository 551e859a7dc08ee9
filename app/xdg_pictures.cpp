// The pictures folder of the XDG user directories.
#include "app/xdg_pictures.h"

namespace {

constexpr std::string_view KEY = "XDG_PICTURES_DIR=";
constexpr std::string_view HOME = "$HOME";

// The text between the quotes of a value, with backslash escapes undone; ""
// when the value is not quoted.
std::string Unquoted(std::string_view value)
{
    if (value.size() < 2 || value.front() != '"') {
        return "";
    }
    std::string text;
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '"') {
            return text;
        }
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
        }
        text += value[i];
    }
    return "";  // no closing quote
}

}  // namespace

std::string PicturesFolderFromUserDirs(std::string_view text, const std::string& home)
{
    std::string folder;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        if (!line.starts_with(KEY)) {
            continue;
        }
        const std::string value = Unquoted(line.substr(KEY.size()));
        // The last line that sets it wins, as when the shell sources the file.
        if (value.starts_with(HOME) && (value.size() == HOME.size() || value[HOME.size()] == '/')) {
            folder = home + value.substr(HOME.size());
        } else if (value.starts_with('/')) {
            folder = value;
        } else {
            folder.clear();
        }
    }
    return folder;
}

std::string UserDirsPath(const char* configHome, const std::string& home)
{
    if (configHome && configHome[0] == '/') {
        return std::string(configHome) + "/user-dirs.dirs";
    }
    return home + "/.config/user-dirs.dirs";
}
