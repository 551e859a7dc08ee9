// The game's configuration file ".\zeqconfig.wbk" in the working directory: one
// signed 32-bit little-endian value. Nothing in the game calls these yet.
#pragma once

#include <cstdint>
#include <optional>

// Writes the file as exactly the 4 bytes of the value 5, creating or truncating
// it; does nothing when the file cannot be opened.
void SaveConfigFile();

// Reads the whole file and returns its first 4 bytes as the value; nothing when
// the file is missing, cannot be opened or is shorter than 4 bytes.
std::optional<int32_t> LoadConfigFile();
