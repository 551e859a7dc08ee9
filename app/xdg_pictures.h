// The pictures folder of the XDG user directories (user-dirs.dirs), as the
// Linux shell finds it; plain text work, so it is tested and fuzzed anywhere.
#pragma once

#include <string>
#include <string_view>

// The XDG_PICTURES_DIR of a user-dirs.dirs text: its quoted value, with a
// leading "$HOME" replaced by home. "" when the text names none, or names
// something other than an absolute or $HOME-relative path, as the format
// allows only those.
std::string PicturesFolderFromUserDirs(std::string_view text, const std::string& home);

// The user-dirs.dirs file: in $XDG_CONFIG_HOME when that is an absolute path,
// else in home's .config.
std::string UserDirsPath(const char* configHome, const std::string& home);
