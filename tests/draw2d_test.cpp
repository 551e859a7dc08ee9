// Draw2D: its state, the choice of span function, and the placement and
// clipping of texture draws in the cases that pin them down.
#include "engine/render/draw2d.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/span.h"

namespace {

// Tests Draw2D in layers: colour packing, the state setters, the span function chosen from that
// state, and texture draws into a frame in memory. For the draws, Start sets up the frame and
// texture, a draw call runs, and At and Touched read back which source pixel landed where. Since
// each texture pixel encodes its own position, placement, orientation, clipping and scaling can be
// checked without a reference picture. Scaling steps are fixed-point numbers with 16 fraction
// bits.
TEST(Rgb565, FromComponentsDropsTheLowBits)
{
    EXPECT_EQ(Rgb565(255, 255, 255).value, 0xFFFF);
    // The smallest components that survive: red and blue lose three bits and green two, leaving 1
    // in each channel.
    EXPECT_EQ(Rgb565(8, 4, 8).value, 0x0821);
    EXPECT_EQ(Rgb565(7, 3, 7).value, 0);
    EXPECT_EQ(Rgb565().value, 0);
}

TEST(Draw2D, SetTextureTakesTheKeyAndRefusesUndrawableTextures)
{
    Draw2D draw;
    Texture keyed, keyless, undrawable;
    const uint16_t pixel = 0;
    // The key is wider than a pixel; the extra bit shows that only the low 16 bits are taken.
    uint32_t key = 65536 + 0xF81F;
    ASSERT_EQ(keyed.Create(0x4000, 1, 1, &pixel, 2, &key), 0);
    ASSERT_EQ(keyless.Create(0x4000, 1, 1, &pixel, 2, nullptr), 0);
    ASSERT_EQ(undrawable.Create(0x8000, 1, 1, &pixel, 2, &key), 0);

    draw.SetTexture(&keyed);
    EXPECT_EQ(draw.texture, &keyed);
    EXPECT_EQ(draw.colorKeyEnable, 1u);
    EXPECT_EQ(draw.colorKey.value, 0xF81F);
    draw.SetTexture(&undrawable);
    EXPECT_EQ(draw.texture, nullptr);
    EXPECT_EQ(draw.colorKeyEnable, 1u) << "a refused texture changes nothing else";
    draw.SetTexture(&keyless);
    EXPECT_EQ(draw.colorKeyEnable, 0u);
    // The keyless texture has just cleared the flag, so it is set by hand to show that a null
    // texture leaves it alone.
    draw.SetColorKeyEnable(1);
    draw.SetTexture(nullptr);
    EXPECT_EQ(draw.texture, nullptr);
    EXPECT_EQ(draw.colorKeyEnable, 1u);
}

TEST(Draw2D, SelectSpanPicksTheSlotOfTheState)
{
    Draw2D draw;
    Texture direct, paletted, mask;
    const uint16_t pixel = 0;
    ASSERT_EQ(direct.Create(0x4000, 1, 1, &pixel, 2, nullptr), 0);
    ASSERT_EQ(paletted.Create(2, 1, 1, &pixel, 1, nullptr), 0);
    ASSERT_EQ(mask.Create(0, 1, 1, &pixel, 1, nullptr), 0);
    struct Case {
        Texture* texture;
        uint32_t keyed;
        int orientation, blend;
        Texture* mask;
        bool scaled;
        int slot;
    };
    // Without a mask the slot is 144 if scaled, plus 72 if paletted, plus 36 if keyed, plus 6 x
    // orientation, plus the blend mode. With a mask it is 288, plus 12 if scaled, plus 6 if
    // paletted, plus the orientation; key and blend mode do not count, as the fourth case shows
    // with its key and blend mode 2.
    const Case cases[] = {
        {&direct, 0, 0, 0, nullptr, true, 144},   // the game's draw
        {&direct, 1, 0, 0, nullptr, false, 36},   // a key picks keyed slots even in copy mode
        {&paletted, 1, 3, 5, nullptr, true, 144 + 72 + 36 + 18 + 5},
        {&direct, 1, 4, 2, &mask, false, 288 + 4},
        {&paletted, 0, 5, 1, &mask, true, 288 + 12 + 6 + 5},
    };
    for (const Case& c : cases) {
        draw.SetTexture(c.texture);
        draw.SetColorKeyEnable(c.keyed);
        draw.SetOrientation(c.orientation);
        draw.SetBlendMode(c.blend);
        draw.SetMaskTexture(c.mask);
        draw.SelectSpan(c.scaled);
        EXPECT_EQ(draw.span, SPAN_TABLE[static_cast<size_t>(c.slot)]) << c.slot;
    }
    EXPECT_DEATH(draw.SetBlendMode(6), "assertion failed");
    EXPECT_DEATH(draw.SetOrientation(-1), "assertion failed");
}

TEST(Draw2D, EngineGivesItTheScreenBuffer)
{
    HeadlessReset();
    int32_t width = 320, height = 240;
    void* none = nullptr;
    const WindowDesc desc{&none, &none, &none, &width, &height};
    struct App : Engine {
        explicit App(const WindowDesc& d) : Engine(d) {}
        int Init() override { return 0; }
        void Release() override {}
        void Update() override {}
        void AfterPresent() override {}
        void BeforeDraw() override {}
        void Draw() override {}
        void AfterDraw() override {}
    } app(desc);
    ASSERT_NE(app.draw2d, nullptr);
    EXPECT_EQ(app.draw2d->targetWidth, 320);
    EXPECT_EQ(app.draw2d->targetHeight, 240);
    EXPECT_EQ(app.draw2d->GetTarget(), ScreenGetBuffer(app.screen));
    EXPECT_NE(app.draw2d->markBuffer, nullptr);
    // Clearing the target first proves that Start sets it again, rather than the constructor's
    // value still being there.
    app.draw2d->SetTarget(nullptr);
    app.Start();
    EXPECT_EQ(app.draw2d->GetTarget(), ScreenGetBuffer(app.screen));
}

// A frame buffer of W x H pixels and a texture whose pixel (x, y) holds the
// value 256 y + x + 1, so a drawn pixel names its source (0 = untouched).
class TextureDraw : public ::testing::Test {
protected:
    // Gives a test an empty frame and a fresh texture, and may be called several times in one
    // test. It does not itself set orientation, blend mode or origin, so a test must set those it
    // depends on.
    void Start(int32_t frameWidth, int32_t frameHeight, uint16_t textureWidth, uint16_t textureHeight)
    {
        width = frameWidth;
        frame.assign(static_cast<size_t>(frameWidth) * frameHeight, Rgb565());
        draw.SetSize(frameWidth, frameHeight);
        // Taken after the assign above, which may move the frame's memory.
        draw.SetTarget(frame.data());
        std::vector<uint16_t> pixels;
        for (int y = 0; y < textureHeight; ++y) {
            for (int x = 0; x < textureWidth; ++x) {
                // In a strip one pixel high the column alone makes the value, so even 65535
                // columns fit in 16 bits. At can only name columns below 256.
                pixels.push_back(static_cast<uint16_t>(256 * y + x + 1));
            }
        }
        texture.Release();  // creating from data does not free what the texture holds
        ASSERT_EQ(texture.Create(0x4000, textureWidth, textureHeight, pixels.data(), 2, nullptr), 0);
        draw.SetTexture(&texture);
    }
    // The source pixel shown at (x, y) as "column,row", or "-" when untouched.
    std::string At(int32_t x, int32_t y) const
    {
        // Undoes the coding: 258 is 1 + 256 + 1, so it reads "1,1".
        uint16_t v = frame[static_cast<size_t>(y) * width + x].value;
        return v == 0 ? "-" : std::to_string((v - 1) % 256) + "," + std::to_string((v - 1) / 256);
    }
    size_t Touched() const
    {
        size_t n = 0;
        for (Rgb565 p : frame) {
            n += p.value != 0;
        }
        return n;
    }

    Draw2D draw;
    Texture texture;
    std::vector<Rgb565> frame;
    int32_t width = 0;
};

TEST_F(TextureDraw, TheGamesStretch)
{
    Start(320, 240, 128, 88);
    Rect dest{0, 0, 320, 240};
    draw.DrawTextureScaled(&dest, nullptr);
    // 128 x 65536 / 320 is 26214.4 and 88 x 65536 / 240 is 24029.9; both are rounded down, so the
    // last pixel stays inside the source.
    EXPECT_EQ(draw.stepX.raw, 26214);
    EXPECT_EQ(draw.stepY.raw, 24029);
    EXPECT_EQ(At(319, 239), "127,87");
    for (int32_t y = 0; y < 240; ++y) {
        for (int32_t x = 0; x < 320; ++x) {
            int32_t column = (x * 26214) >> 16, row = (y * 24029) >> 16;
            ASSERT_EQ(frame[static_cast<size_t>(y) * 320 + x].value, 256 * row + column + 1) << x << "," << y;
        }
    }
}

TEST_F(TextureDraw, UnscaledPlacementAndClipping)
{
    Start(20, 12, 6, 4);
    draw.SetOrientation(ORIENT_QUARTER_TURN);
    draw.DrawTexture(3, 2, nullptr);
    // The turned 6 x 4 texture covers columns 3 to 6 and rows 2 to 7, all 24 pixels inside the
    // frame.
    EXPECT_EQ(Touched(), 24u);
    EXPECT_EQ(At(6, 2) + " " + At(6, 3) + " " + At(6, 7) + " " + At(3, 7), "0,0 1,0 5,0 5,3")
        << "the top row lands in column 6, read downwards";

    Start(20, 12, 6, 4);
    draw.SetOrientation(ORIENT_FLIP_VERTICAL);
    draw.DrawTexture(0, -2, nullptr);
    // Flipped, the rows run 3, 2, 1, 0 downwards. The two above the frame are source rows 3 and 2,
    // so clipping the top must cut the source at its bottom.
    EXPECT_EQ(At(0, 0) + " " + At(0, 1) + " " + At(0, 2), "0,1 0,0 -");

    Start(20, 12, 6, 4);
    draw.SetOrientation(ORIENT_FLIP_HORIZONTAL);
    draw.DrawTexture(-2, 0, nullptr);
    // The same sideways: columns 5 and 4 fall off the left edge, and 3 to 0 remain.
    EXPECT_EQ(At(0, 0) + " " + At(1, 0) + " " + At(2, 0) + " " + At(3, 0) + " " + At(4, 0), "3,0 2,0 1,0 0,0 -");

    // At 20 the texture starts just past the right edge, and at -6 its last column lands on -1.
    for (int32_t x : {20, -6}) {
        Start(20, 12, 6, 4);
        draw.DrawTexture(x, 0, nullptr);
        EXPECT_EQ(Touched(), 0u) << x;
    }
}

TEST_F(TextureDraw, ScaledClippingRestartsAtTheMovedEdge)
{
    Start(20, 12, 6, 4);
    Rect doubled{-3, 0, 9, 8};
    draw.DrawTextureScaled(&doubled, nullptr);
    // The three pixels cut at a step of 0.5 make 1.5 source columns. The walk restarts at the
    // whole column 1 and drops the half, hence 1, 1, 2; keeping it would give 1, 2, 2.
    EXPECT_EQ(draw.srcLeft, 1);
    EXPECT_EQ(At(0, 0) + " " + At(1, 0) + " " + At(2, 0), "1,0 1,0 2,0");

    Start(20, 12, 6, 4);
    draw.SetOrientation(ORIENT_TRANSPOSE);
    Rect tall{0, -4, 4, 8};  // 12 rows for 6 source columns: a step of 0.5
    draw.DrawTextureScaled(&tall, nullptr);
    EXPECT_EQ(draw.stepY.raw, 32768);
    // Transposed, going down the frame walks along the source columns: four rows cut at 0.5 each
    // start the walk at column 2.
    EXPECT_EQ(At(0, 0), "2,0");

    Start(320, 240, 6, 4);
    Rect wide{-10, 0, 330, 240};
    draw.DrawTextureScaled(&wide, nullptr);
    // The clipped rectangle is written back to the caller's, so one that is to be drawn again must
    // be filled in anew.
    EXPECT_EQ(wide.left, 0);
    EXPECT_EQ(wide.right, 320);
    EXPECT_EQ(wide.top, 0);
    EXPECT_EQ(wide.bottom, 240);

    Start(20, 12, 6, 4);
    // Right and bottom are exclusive: this one has no width, and the next two only touch the
    // frame's edge.
    Rect empty{5, 5, 5, 9};
    draw.DrawTextureScaled(&empty, nullptr);
    Rect offRight{20, 0, 30, 4};
    draw.DrawTextureScaled(&offRight, nullptr);
    Rect offTop{0, -8, 10, 0};
    draw.DrawTextureScaled(&offTop, nullptr);
    EXPECT_EQ(Touched(), 0u);
}

TEST_F(TextureDraw, ScaledWalkNeverLeavesTheSource)
{
    // 256 columns over 16777217 pixels: the float step rounds up to 2^-16, and
    // the one visible pixel, after a left cut of 2^24, would sample column 256.
    Start(20, 12, 256, 1);
    Rect dest{-16777216, 0, 1, 1};
    draw.DrawTextureScaled(&dest, nullptr);
    EXPECT_EQ(draw.stepX.raw, 1);
    EXPECT_EQ(Touched(), 0u);
}

// Strips as wide as a texture can be: every source column lands exactly where
// whole-number arithmetic puts it, column = first + floor(x x across / count),
// until the step itself (source over destination) reaches 32768.
TEST_F(TextureDraw, WideSourcesScaleExactly)
{
    struct Case {
        uint16_t textureWidth;
        Rect source;
        int32_t destWidth;
        bool drawn;
    };
    const Case cases[] = {
        {40000, {0, 0, 40000, 1}, 320, true},       // 125 columns a pixel
        {40000, {20000, 0, 40000, 1}, 320, true},   // 62.5
        {40000, {0, 0, 40000, 1}, 2, true},         // 20000
        {65535, {0, 0, 65535, 1}, 2, true},         // 32767.5
        {40000, {0, 0, 40000, 1}, 1, false},        // 40000: the step overflows
        {65535, {0, 0, 65535, 1}, 1, false},
    };
    for (const Case& c : cases) {
        const int64_t across = c.source.right - c.source.left;
        SCOPED_TRACE(std::to_string(across) + " columns onto " + std::to_string(c.destWidth));
        Start(320, 1, c.textureWidth, 1);
        Rect dest{0, 0, c.destWidth, 1};
        draw.DrawTextureScaled(&dest, &c.source);
        if (!c.drawn) {
            EXPECT_EQ(Touched(), 0u);
            continue;
        }
        EXPECT_EQ(Touched(), static_cast<size_t>(c.destWidth));
        for (int32_t x = 0; x < c.destWidth; ++x) {
            // For the 62.5 step, x = 1 gives 20000 + 20000 / 320 = 20062, the half rounded down.
            const int64_t column = c.source.left + x * across / c.destWidth;
            ASSERT_EQ(frame[static_cast<size_t>(x)].value, column + 1) << "x " << x;
        }
    }
}

TEST_F(TextureDraw, OriginMovesTextureDraws)
{
    Start(20, 12, 6, 4);
    draw.SetOrigin(2, 3);
    draw.DrawTexture(0, 0, nullptr);
    EXPECT_EQ(At(2, 3), "0,0");
    EXPECT_EQ(At(1, 3), "-");
    Rect dest{0, 0, 6, 4};
    draw.DrawTextureScaled(&dest, nullptr);
    // The origin is added to the rectangle itself, so the caller gets it back in frame
    // coordinates: left 0 + 2, bottom 4 + 3.
    EXPECT_EQ(dest.left, 2);
    EXPECT_EQ(dest.bottom, 7);
}

TEST_F(TextureDraw, NothingToDrawFrom)
{
    Start(20, 12, 6, 4);
    Texture noPalette;
    const uint8_t indices[4] = {};
    // The indices have no palette to give them colours, so both kinds of draw must leave the frame
    // alone.
    ASSERT_EQ(noPalette.Create(1, 2, 2, indices, 1, nullptr), 0);
    draw.SetTexture(&noPalette);
    draw.DrawTexture(0, 0, nullptr);
    Rect dest{0, 0, 8, 8};
    draw.DrawTextureScaled(&dest, nullptr);
    draw.SetTexture(nullptr);
    draw.DrawTexture(0, 0, nullptr);
    Rect emptySource{3, 1, 3, 4};
    // With a drawable texture back in place, only the empty source rectangle can be what stops the
    // draw.
    draw.SetTexture(&texture);
    draw.DrawTexture(0, 0, &emptySource);
    EXPECT_EQ(Touched(), 0u);
    // Seven columns of a texture six wide: a source rectangle that reaches outside is not clipped
    // as a destination is, but fails an assertion.
    Rect beyond{0, 0, 7, 4};
    EXPECT_DEATH(draw.DrawTexture(0, 0, &beyond), "assertion failed");
}

}  // namespace
