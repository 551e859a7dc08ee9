// Playfield text drawing.
#include "game/text.h"

#include "game/fonts.h"
#include "game/game_state.h"

// Draws one-bit glyphs into a byte buffer, one byte per pixel. The setters store target, font,
// colours and position in shared state that DrawText reads, so a setting lasts from one text to
// the next until it is changed. A target and a font must be in place before drawing.
uint8_t* SetTextTarget(uint8_t* target)
{
    if (target != nullptr) {
        textTarget = target;
    }
    return textTarget;
}

void SelectFont(int32_t selector)
{
    // Higher bits are ignored: 129 selects case 1 and 130 case 2.
    switch (selector & 3) {
    case 0:
        fontImage = SmallFont.data();
        glyphWidth = 5;
        glyphHeight = 10;
        break;
    case 1:
        fontImage = LargeFont.data();
        glyphWidth = 8;
        glyphHeight = 16;
        break;
    case 2:
        fontImage = SmallFont.data();
        glyphWidth = 4;
        glyphHeight = 6;
        break;
    default:
        break;
    }
}

void SetTextInk(uint8_t code) { textColor = code; }

void SetTextBackground(int32_t code)
{
    if (code >= 0) {
        textBackground = static_cast<uint8_t>(code);
        textTransparent = 0;
    } else {
        textTransparent = 1;
    }
}

void SetTextPos(int32_t x, int32_t y)
{
    textX = x;
    textY = y;
}

int32_t DrawText(const char* text)
{
    uint8_t* glyphOrigin = textTarget + textX + textY * TEXT_TARGET_STRIDE;
    for (const char* p = text; *p != '\0'; ++p) {
        // The signed cast makes bytes from 128 up negative whether or not plain char is signed, so
        // n stays within 0 to 95.
        const auto ch = static_cast<int8_t>(*p);
        // Control characters and those with the high bit set draw as a blank.
        const int32_t n = ch >= FONT_FIRST_CHAR ? ch - FONT_FIRST_CHAR : 0;
        const uint8_t* glyph = fontImage + FontGlyphOffset(n);
        for (int32_t row = 0; row < glyphHeight; ++row) {
            uint8_t bits = glyph[row * FONT_ROW_STRIDE];
            uint8_t* out = glyphOrigin + row * TEXT_TARGET_STRIDE;
            for (int32_t column = 0; column < glyphWidth; ++column) {
                if ((bits & 0x80) != 0) {
                    out[column] = textColor;
                } else if (textTransparent == 0) {
                    out[column] = textBackground;
                }
                // Brings the next column's pixel up to bit 7; one byte holds a whole row because
                // glyphWidth is at most 8.
                bits = static_cast<uint8_t>(bits << 1);
            }
        }
        glyphOrigin += glyphWidth;
    }
    return 1;
}
