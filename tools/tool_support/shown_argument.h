// A command-line argument as an error message shows it.
#pragma once

#include <string>
#include <string_view>

// The text with its control characters escaped (\n, \t, \xNN), so that the
// message stays one line whatever the argument holds.
std::string ShownArgument(std::string_view text);
