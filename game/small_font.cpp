// SmallFont: the 3 x 5 font of the status line and the title's score texts.
#include "game/fonts.h"

#include <array>

namespace {

// One glyph per character 32 to 127: six digits for pixel rows 0 to 5 (rows
// 0-2, a hyphen, rows 3-5), each digit a row's three pixels with 4 = left,
// 2 = middle, 1 = right.
constexpr const char* SMALL_GLYPHS[FONT_CHARS] = {
    "000-000", "222-020", "660-000", "272-720", "232-620", "412-410", "332-770", "220-000",
    "244-420", "422-240", "052-500", "027-200", "000-024", "007-000", "000-020", "012-400",
    "755-570", "262-220", "717-470", "717-170", "135-710", "747-170", "747-570", "712-220",
    "757-570", "757-170", "020-200", "020-220", "124-210", "070-700", "421-240", "612-020",
    "257-720", "257-550", "656-560", "254-520", "655-560", "747-470", "747-440", "345-530",
    "557-550", "222-220", "111-570", "556-550", "444-470", "777-550", "655-550", "255-520",
    "656-440", "255-730", "656-550", "342-160", "722-220", "555-520", "555-220", "557-770",
    "552-550", "557-220", "712-470", "644-460", "527-720", "622-260", "250-000", "000-070",
    "420-000", "003-530", "446-560", "003-430", "113-530", "002-563", "127-220", "007-716",
    "446-550", "202-220", "202-226", "445-650", "222-220", "007-750", "006-550", "007-570",
    "006-564", "003-531", "007-440", "003-260", "027-220", "005-570", "005-520", "005-770",
    "005-250", "005-716", "007-270", "324-230", "222-220", "621-260", "700-000", "002-000",
};

constexpr std::array<uint8_t, FONT_IMAGE_BYTES> MakeSmallFont()
{
    std::array<uint8_t, FONT_IMAGE_BYTES> image{};
    for (int32_t n = 0; n < FONT_CHARS; ++n) {
        const char* glyph = SMALL_GLYPHS[n];
        int32_t row = 0;
        for (const char* p = glyph; *p != '\0'; ++p) {
            if (*p == '-') {
                continue;
            }
            // The three pixels go to the top three bits: left pixel is 0x80.
            image[FontGlyphOffset(n) + row * FONT_ROW_STRIDE] = static_cast<uint8_t>((*p - '0') << 5);
            ++row;
        }
    }
    return image;
}

}  // namespace

constinit const std::array<uint8_t, FONT_IMAGE_BYTES> SmallFont = MakeSmallFont();
