// Span functions: every slot of the span table against a slow reference
// drawer that places each sample where the orientation table puts it.
#include "engine/render/span.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/blend.h"
#include "engine/render/draw2d.h"
#include "engine/runtime/memory.h"

namespace {

// Draws every placement twice, once through Draw2D and once with a plain per-pixel drawer, and
// compares the two frames. EverySlot lists the combinations, SpanScene holds the textures, mask
// and noise, and the two reference drawers work out positions and leave the colour of each pixel
// to SpanScene::Apply. Both frames start as the same noise, so a pixel that is missed, misplaced
// or blended with the wrong background shows up. The reference blends with the functions of
// blend.h, so each slot is held to their results.
constexpr int32_t FRAME_WIDTH = 23;
constexpr int32_t FRAME_HEIGHT = 19;
// Odd sizes, and rows long enough for the eight-pixel row operations and a tail.
constexpr uint16_t TEXTURE_WIDTH = 11;
constexpr uint16_t TEXTURE_HEIGHT = 7;
constexpr uint16_t KEY = 0xF81F;

// Builds the label for failure messages, such as "scaled pal key o3 b2". A masked slot leaves out
// key and blend, which EverySlot holds fixed for it.
std::string SlotName(const SpanChoices& c)
{
    std::string name = c.scaled ? "scaled" : "unscaled";
    name += c.paletted ? " pal" : " dir";
    if (c.masked) {
        return name + " mask o" + std::to_string(c.orientation);
    }
    name += c.keyed ? " key" : " nokey";
    return name + " o" + std::to_string(c.orientation) + " b" + std::to_string(c.blend);
}

// Gives 2 x 2 x 6 x (1 + 2 x 6) = 312 combinations: for each scaling, source kind and orientation,
// one masked entry and twelve with key and blend varied.
std::vector<SpanChoices> EverySlot()
{
    std::vector<SpanChoices> all;
    for (bool scaled : {false, true}) {
        for (bool paletted : {false, true}) {
            for (int orientation = 0; orientation < 6; ++orientation) {
                all.push_back({scaled, paletted, false, orientation, 0, true});
                for (bool keyed : {false, true}) {
                    for (int blend = 0; blend < 6; ++blend) {
                        all.push_back({scaled, paletted, keyed, orientation, blend, false});
                    }
                }
            }
        }
    }
    return all;
}

struct Place {
    int32_t x, y;
};

// Where source pixel (i, j) of a w x h source lands in the destination area.
Place PlaceOf(int orientation, int32_t i, int32_t j, int32_t w, int32_t h)
{
    // Orientations 3 and 5 swap the axes, so their area is h wide and w high. In an 11 x 7 source,
    // pixel (2, 1) lands at (7 - 1 - 1, 2) = (5, 2) under 3 and at (1, 2) under 5.
    switch (orientation) {
    case 0: return {i, j};
    case 1: return {i, h - 1 - j};
    case 2: return {w - 1 - i, j};
    case 3: return {h - 1 - j, i};
    case 4: return {w - 1 - i, h - 1 - j};
    default: return {j, i};
    }
}

Rgb565 ReferenceBlend(int mode, Rgb565 d, Rgb565 s)
{
    switch (mode) {
    case 0: return s;
    case 1: return BlendAdd(d, s);
    case 2: return BlendSub(d, s);
    case 3: return BlendQuarter(d, s);
    case 4: return BlendHalf(d, s);
    default: return BlendThreeQuarters(d, s);
    }
}

// Two textures with the same random picture: direct colour, and paletted
// through a palette in which indices 7 and 200 both show the key colour. A
// mask with every interesting weight.
class SpanScene {
public:
    SpanScene()
    {
        // The fixed seed gives the same picture, mask and noise on every run, so a reported pixel
        // can be found again. A new draw placed in between would shift all the values after it.
        std::mt19937 random(12345);
        std::vector<uint16_t> colors(TEXTURE_WIDTH * TEXTURE_HEIGHT);
        std::vector<uint8_t> indices(colors.size());
        std::vector<uint8_t> maskBytes(colors.size());
        paletteColors.resize(256);
        for (uint16_t& entry : paletteColors) {
            entry = static_cast<uint16_t>(random());
            // A random entry that happens to equal KEY becomes 0, which leaves 7 and 200 as the
            // only indices showing the key colour.
            entry = entry == KEY ? 0 : entry;
        }
        paletteColors[7] = KEY;
        paletteColors[200] = KEY;
        // Apply uses weight >> 3, so these sit at the steps: 0 and 7 give 0, 8 gives 1, 128 gives
        // 16, 247 gives 30, and 248 and 255 give 31.
        const uint8_t maskValues[] = {0, 7, 8, 128, 247, 248, 255};
        for (size_t n = 0; n < colors.size(); ++n) {
            // At least every fifth pixel shows the key colour, by index 200 where n is even and 7
            // where it is odd: n = 0 takes 200, n = 5 takes 7.
            indices[n] = static_cast<uint8_t>(n % 5 == 0 ? (n % 2 ? 7 : 200) : random());
            colors[n] = paletteColors[indices[n]];
            // As 3 and 7 share no factor, the 77 pixels reach all seven listed weights: n = 0, 3,
            // 6, 9 pick entries 0, 3, 6, 2.
            maskBytes[n] = n % 3 == 0 ? maskValues[n % 7] : static_cast<uint8_t>(random());
        }
        uint32_t key = KEY;
        EXPECT_EQ(direct.Create(TEXTURE_DIRECT_COLOR, TEXTURE_WIDTH, TEXTURE_HEIGHT, colors.data(), 2, &key), 0);
        EXPECT_EQ(paletted.Create(1, TEXTURE_WIDTH, TEXTURE_HEIGHT, indices.data(), 1, &key), 0);
        // The texture owns its palette and frees it with MemFree.
        paletted.palette = static_cast<uint8_t*>(MemAlloc(512));
        // 512 bytes are 256 entries of two bytes each.
        std::memcpy(paletted.palette, paletteColors.data(), 512);
        paletted.paletteCount = 256;
        EXPECT_EQ(mask.Create(0, TEXTURE_WIDTH, TEXTURE_HEIGHT, maskBytes.data(), 1, nullptr), 0);
        noise.resize(FRAME_WIDTH * FRAME_HEIGHT);
        for (Rgb565& pixel : noise) {
            pixel = Rgb565(static_cast<uint16_t>(random()));
        }
    }

    Texture& TextureFor(const SpanChoices& c) { return c.paletted ? paletted : direct; }

    Rgb565 SourceColor(const SpanChoices& c, int32_t column, int32_t row) const
    {
        // Rows are taken as packed, with no padding between them: row 2, column 3 is pixel 2 x 11
        // + 3 = 25.
        size_t n = static_cast<size_t>(row) * TEXTURE_WIDTH + column;
        if (c.paletted) {
            return Rgb565(paletteColors[paletted.pixels[n]]);
        }
        return reinterpret_cast<const Rgb565*>(direct.pixels)[n];
    }

    // The pixel operation of the slot on one destination pixel.
    void Apply(const SpanChoices& c, int32_t x, int32_t y, int32_t column, int32_t row,
               std::vector<Rgb565>& frame) const
    {
        // A failed check leaves Apply before the write, so a wrong position is reported and the
        // frame is not written out of bounds.
        ASSERT_TRUE(x >= 0 && x < FRAME_WIDTH && y >= 0 && y < FRAME_HEIGHT) << x << "," << y;
        Rgb565& dest = frame[static_cast<size_t>(y) * FRAME_WIDTH + x];
        Rgb565 source = SourceColor(c, column, row);
        if (c.masked) {
            // The mask is read at the source position, not the destination, so it turns and scales
            // along with the texture.
            uint8_t weight = mask.pixels[static_cast<size_t>(row) * TEXTURE_WIDTH + column];
            dest = BlendAlpha(dest, source, static_cast<uint8_t>(weight >> 3));
        } else if (!(c.keyed && source.value == KEY)) {
            dest = ReferenceBlend(c.blend, dest, source);
        }
    }

    std::vector<Rgb565> noise;
    std::vector<uint16_t> paletteColors;
    Texture direct;
    Texture paletted;
    Texture mask;
};

// Pixel for pixel: every source pixel goes where the orientation puts it,
// unless that lies outside the frame.
void ReferenceDraw(const SpanScene& scene, const SpanChoices& c, int32_t x, int32_t y, const Rect& source,
                   std::vector<Rgb565>& frame)
{
    int32_t w = source.right - source.left;
    int32_t h = source.bottom - source.top;
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            Place p = PlaceOf(c.orientation, i, j, w, h);
            int32_t dx = x + p.x, dy = y + p.y;
            // Clipping happens pixel by pixel. At x = -4 with orientation 0, columns 0 to 3 fall
            // on -4 to -1 and are dropped, and columns 4 to 10 land on 0 to 6.
            if (dx >= 0 && dx < FRAME_WIDTH && dy >= 0 && dy < FRAME_HEIGHT) {
                scene.Apply(c, dx, dy, source.left + i, source.top + j, frame);
            }
        }
    }
}

// Scaled: a grid of samples laid out like the source (i across source
// columns, j across source rows), placed by the orientation table. Grid
// position i samples column (i x step) >> 16. Destination pixels cut off at a
// frame edge remove grid positions on the side the orientation maps there, and
// a cut on the low side restarts the sampling at the integer part of its length.
void ReferenceDrawScaled(const SpanScene& scene, const SpanChoices& c, const Rect& dest, const Rect& source,
                         std::vector<Rgb565>& frame)
{
    const bool sideways = c.orientation == 3 || c.orientation == 5;
    const int32_t dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const int32_t sw = source.right - source.left, sh = source.bottom - source.top;
    // Source pixels per destination pixel. For "enlarged", a 17 x 13 area from an 11 x 7 source,
    // stepX is 11/17, but 7/17 when sideways, because source rows then run across the destination.
    const Fixed stepX = FixedDivide(Fixed::FromInt(sideways ? sh : sw), Fixed::FromInt(dw));
    const Fixed stepY = FixedDivide(Fixed::FromInt(sideways ? sw : sh), Fixed::FromInt(dh));
    // The grid keeps the source's axes, so its sizes and steps are swapped back from the
    // destination's when sideways.
    const int32_t gridW = sideways ? dh : dw, gridH = sideways ? dw : dh;
    const Fixed stepI = sideways ? stepY : stepX, stepJ = sideways ? stepX : stepY;

    // Which way the grid's axes run in the destination area.
    const Place origin = PlaceOf(c.orientation, 0, 0, 10, 10);
    const Place nextI = PlaceOf(c.orientation, 1, 0, 10, 10);
    const Place nextJ = PlaceOf(c.orientation, 0, 1, 10, 10);
    const bool iAcross = nextI.x != origin.x;
    const int32_t iRising = iAcross ? nextI.x - origin.x : nextI.y - origin.y;
    const int32_t jRising = iAcross ? nextJ.y - origin.y : nextJ.x - origin.x;
    int32_t lowI = 0, highI = 0, lowJ = 0, highJ = 0;
    // Picks the end of the grid that a cut removes. Under orientation 2, i runs leftwards, so a
    // cut at the left edge removes the last values of i and goes to highI.
    auto cutAcross = [&](int32_t cut, bool atLowSide) {  // a cut at the left (low) or right
        int32_t& target = iAcross ? ((iRising > 0) == atLowSide ? lowI : highI)
                                  : ((jRising > 0) == atLowSide ? lowJ : highJ);
        target = cut;
    };
    auto cutDown = [&](int32_t cut, bool atLowSide) {
        int32_t& target = iAcross ? ((jRising > 0) == atLowSide ? lowJ : highJ)
                                  : ((iRising > 0) == atLowSide ? lowI : highI);
        target = cut;
    };
    // The cuts count destination pixels beyond each edge. "every side" spans -5 to 30 and -4 to 25
    // in a 23 x 19 frame: 5 left, 7 right, 4 top, 6 bottom.
    cutAcross(std::max(0, -dest.left), true);
    cutAcross(std::max(0, dest.right - FRAME_WIDTH), false);
    cutDown(std::max(0, -dest.top), true);
    cutDown(std::max(0, dest.bottom - FRAME_HEIGHT), false);
    // The fraction is dropped here and the loop counts from lowI again. With 5 pixels cut at a
    // step of 11/35, 1.57 becomes column 1; i = 7 then samples 1 + 0 = 1, where an uncut run would
    // sample column 2.
    const int32_t firstColumn = source.left + FixedMultiply(Fixed::FromInt(lowI), stepI).raw / 65536;
    const int32_t firstRow = source.top + FixedMultiply(Fixed::FromInt(lowJ), stepJ).raw / 65536;
    for (int32_t j = lowJ; j < gridH - highJ; ++j) {
        for (int32_t i = lowI; i < gridW - highI; ++i) {
            int32_t column = firstColumn + static_cast<int32_t>((int64_t{i - lowI} * stepI.raw) >> 16);
            int32_t row = firstRow + static_cast<int32_t>((int64_t{j - lowJ} * stepJ.raw) >> 16);
            // The sampling must stay inside the source rectangle; a position past it ends this
            // drawing with a failure.
            ASSERT_LT(column, source.right);
            ASSERT_LT(row, source.bottom);
            // Placed with the full grid size, not the cut one, since i and j still count from the
            // uncut area's corner.
            Place p = PlaceOf(c.orientation, i, j, gridW, gridH);
            scene.Apply(c, dest.left + p.x, dest.top + p.y, column, row, frame);
        }
    }
}

struct Placement {
    const char* name;
    Rect dest;  // unscaled draws use its top-left corner
    Rect source;
};

const Rect WHOLE{0, 0, TEXTURE_WIDTH, TEXTURE_HEIGHT};
// Starts away from the texture's corner and stops short of its far sides, so a drawer that ignores
// the source offset or reads beyond the rectangle gives different pixels.
const Rect PART{2, 1, 10, 6};

// Each edge is crossed on its own, then two at once in the corner cases. Right and bottom stay
// zero because DrawTexture is given only the corner and the source.
const Placement UNSCALED_PLACEMENTS[] = {
    {"inside", {3, 2, 0, 0}, WHOLE},
    {"left", {-4, 5, 0, 0}, WHOLE},
    {"right", {FRAME_WIDTH - 5, 3, 0, 0}, WHOLE},
    {"top", {2, -3, 0, 0}, WHOLE},
    {"bottom", {4, FRAME_HEIGHT - 4, 0, 0}, WHOLE},
    {"corner", {-6, -5, 0, 0}, WHOLE},
    {"part", {5, 6, 0, 0}, PART},
    {"part far corner", {FRAME_WIDTH - 3, FRAME_HEIGHT - 2, 0, 0}, PART},
};

// Sizes follow from the edges: "reduced" squeezes 11 x 7 into 5 x 4, and "every side" stretches it
// to 35 x 29, larger than the frame itself.
const Placement SCALED_PLACEMENTS[] = {
    {"enlarged", {2, 3, 19, 16}, WHOLE},
    {"reduced", {4, 5, 9, 9}, WHOLE},
    {"every side", {-5, -4, 30, 25}, WHOLE},
    {"left and bottom", {-7, 8, 6, 29}, WHOLE},
    {"right and top", {15, -6, 35, 10}, WHOLE},
    {"part enlarged", {1, 1, 22, 18}, PART},
    {"part clipped", {-3, -9, 14, 12}, PART},
};

TEST(Span, EverySlotMatchesTheReferenceDrawer)
{
    SpanScene scene;
    Draw2D draw;
    draw.SetSize(FRAME_WIDTH, FRAME_HEIGHT);
    std::vector<Rgb565> frame;
    std::vector<Rgb565> expected;
    draw.SetTarget(nullptr);
    for (const SpanChoices& c : EverySlot()) {
        Texture& texture = scene.TextureFor(c);
        draw.SetTexture(&texture);
        draw.SetColorKeyEnable(c.keyed ? 1 : 0);
        draw.SetMaskTexture(c.masked ? &scene.mask : nullptr);
        draw.SetOrientation(c.orientation);
        draw.SetBlendMode(c.blend);
        // The two lists differ in length, so they are copied into vectors to give both branches
        // one type.
        const auto& placements = c.scaled ? std::vector<Placement>(std::begin(SCALED_PLACEMENTS),
                                                                   std::end(SCALED_PLACEMENTS))
                                          : std::vector<Placement>(std::begin(UNSCALED_PLACEMENTS),
                                                                   std::end(UNSCALED_PLACEMENTS));
        for (const Placement& placement : placements) {
            // Both frames go back to the same noise before each placement, or an earlier drawing
            // would show through the blends.
            frame = scene.noise;
            expected = scene.noise;
            draw.SetTarget(frame.data());
            if (c.scaled) {
                // DrawTextureScaled takes this rectangle by non-const pointer, so it gets a copy
                // and the reference drawer reads the untouched placement.
                Rect dest = placement.dest;
                draw.DrawTextureScaled(&dest, &placement.source);
                ReferenceDrawScaled(scene, c, placement.dest, placement.source, expected);
            } else {
                draw.DrawTexture(placement.dest.left, placement.dest.top, &placement.source);
                ReferenceDraw(scene, c, placement.dest.left, placement.dest.top, placement.source, expected);
            }
            // Checks the choice of function as well as the picture: two slots could draw the same
            // pixels here, and a mix-up between them would otherwise pass.
            ASSERT_EQ(draw.span, draw.spanTable[SpanSlot(c)]) << SlotName(c);
            size_t wrong = 0;
            // Stops at the first pixel that differs, or at frame.size() if none does. The message
            // reads frame[wrong] only when the assertion fails, so the index is then in range.
            while (wrong < frame.size() && frame[wrong] == expected[wrong]) {
                ++wrong;
            }
            ASSERT_EQ(wrong, frame.size())
                << SlotName(c) << ", " << placement.name << ": first wrong pixel (" << wrong % FRAME_WIDTH
                << ", " << wrong / FRAME_WIDTH << ") is " << std::hex << frame[wrong].value << ", expected "
                << expected[wrong].value;
        }
    }
}

}  // namespace
