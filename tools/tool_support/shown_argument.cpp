// A command-line argument as an error message shows it.
#include "tools/tool_support/shown_argument.h"

// Builds the shown text byte by byte, replacing control characters with escapes and copying the
// rest, so bytes from 0x80 up, such as those of UTF-8 letters, pass through unchanged.
std::string ShownArgument(std::string_view text)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string shown;
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the test for values
        // below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            // The high four bits give the first digit and the low four the second: 0x1B becomes
            // \x1b.
            shown += {'\\', 'x', HEX[byte >> 4], HEX[byte & 15]};
        } else {
            shown += c;
        }
    }
    return shown;
}
