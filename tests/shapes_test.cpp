// Shapes: clear, rectangles, discs and triangles in copy and blended modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/blend.h"
#include "engine/render/draw2d.h"
#include "engine/runtime/memory.h"

namespace {

// Draws shapes into a small frame filled with one known colour and judges them by which pixels no
// longer hold it. The fixture owns both the frame and the drawing object that writes into it, and
// a test calls Start again whenever it needs an untouched frame. Outlines are compared as text
// pictures, blended colours with the blend functions themselves. The colour is mid-range in every
// field (red 16 of 31, green 32 of 63, blue 16 of 31), which leaves room to brighten and to
// darken.
constexpr uint16_t BACKGROUND = 0x8410;

class Shapes : public ::testing::Test {
protected:
    void SetUp() override { Start(32, 24); }
    // The frame is filled before its address is handed over, because assign may move the vector's
    // storage. A resize of the frame therefore has to go through here.
    void Start(int32_t w, int32_t h)
    {
        width = w;
        height = h;
        frame.assign(static_cast<size_t>(w) * h, Rgb565(BACKGROUND));
        draw.SetSize(w, h);
        draw.SetTarget(frame.data());
    }
    uint16_t At(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y) * width + x].value; }
    // The frame as rows of '#' (changed) and '.' (background).
    std::string Picture(int32_t columns, int32_t rows) const
    {
        std::string picture;
        for (int32_t y = 0; y < rows; ++y) {
            for (int32_t x = 0; x < columns; ++x) {
                picture += At(x, y) == BACKGROUND ? '.' : '#';
            }
            picture += '\n';
        }
        return picture;
    }
    // A pixel drawn in exactly the background colour is not counted, so tests pick colours that
    // differ from it.
    size_t Changed() const
    {
        size_t n = 0;
        for (Rgb565 p : frame) {
            n += p.value != BACKGROUND;
        }
        return n;
    }
    // Blended shapes work through markBuffer and must leave it all zero. It is read here without a
    // null check, so the buffer has to exist.
    bool MarksClear() const
    {
        for (int32_t i = 0; i < width * height; ++i) {
            if (draw.markBuffer[i] != 0) {
                return false;
            }
        }
        return true;
    }

    Draw2D draw;
    std::vector<Rgb565> frame;
    int32_t width = 0, height = 0;
    const Rgb565 white{0xFFFF};
};

TEST_F(Shapes, ClearSetsEveryPixel)
{
    draw.Clear(255, 128, 64);
    for (Rgb565 p : frame) {
        // Red 255 >> 3 is 31, green 128 >> 2 is 32 and blue 64 >> 3 is 8, which pack to 0xF800 +
        // 0x0400 + 0x0008.
        ASSERT_EQ(p.value, 0xFC08);
    }
}

TEST_F(Shapes, RectFillClipsToTheFrame)
{
    // One rectangle lies beyond each side of the frame, and the last has its left edge right of
    // its right edge.
    const Rect nothing[] = {{-5, 0, -1, 4}, {32, 0, 40, 4}, {0, 24, 4, 30}, {0, -8, 4, -1}, {5, 5, 3, 9}};
    for (const Rect& rect : nothing) {
        draw.RectFill(&rect, &white, 0);
    }
    EXPECT_EQ(Changed(), 0u);
    // Right and bottom are exclusive: columns 0 to 4 and rows 0 to 3 remain, 20 pixels. The later
    // rectangle adds the 2 by 2 pixels of the opposite corner, making 24.
    Rect corner{-3, -2, 5, 4};
    draw.RectFill(&corner, &white, 0);
    EXPECT_EQ(Changed(), 20u);
    EXPECT_EQ(At(4, 3), 0xFFFF);
    EXPECT_EQ(At(5, 3), BACKGROUND);
    Rect beyond{30, 22, 50, 50};
    draw.RectFill(&beyond, &white, 0);
    EXPECT_EQ(Changed(), 24u);
}

TEST_F(Shapes, RectFillUsesTheShapeNumberingOfModes)
{
    const Rgb565 colour(0x7BEF);
    for (int mode = 0; mode < 6; ++mode) {
        Start(8, 8);
        Rect rect{1, 1, 3, 2};
        draw.RectFill(&rect, &colour, mode);
        Rgb565 expected;
        // The expected value comes from the blend functions, so this checks which blend a mode
        // selects, not the arithmetic.
        switch (mode) {
        case 0: expected = colour; break;
        case 1: expected = BlendAdd(Rgb565(BACKGROUND), colour); break;
        case 2: expected = BlendSub(Rgb565(BACKGROUND), colour); break;
        case 3: expected = BlendThreeQuarters(Rgb565(BACKGROUND), colour); break;
        case 4: expected = BlendHalf(Rgb565(BACKGROUND), colour); break;
        default: expected = BlendQuarter(Rgb565(BACKGROUND), colour); break;
        }
        EXPECT_EQ(At(1, 1), expected.value) << mode;
        EXPECT_EQ(At(2, 1), expected.value) << mode;
        EXPECT_EQ(Changed(), 2u) << mode;
    }
    // Mode 3 of a shape is three quarters of the colour: white over black.
    Start(4, 4);
    draw.Clear(0, 0, 0);
    Rect all{0, 0, 4, 4};
    draw.RectFill(&all, &white, 3);
    // The fields are 22, 46 and 22: a half plus a quarter, each rounded down, so 15 + 7 of 31 and
    // 31 + 15 of 63.
    EXPECT_EQ(At(0, 0), 0xB5D6);
}

TEST_F(Shapes, CircleRings)
{
    const Point center{8, 8};
    draw.CircleFill(&center, 0, &white, 0);
    EXPECT_EQ(Changed(), 1u);
    EXPECT_EQ(At(8, 8), 0xFFFF);

    Start(32, 24);
    draw.CircleFill(&center, 1, &white, 0);
    EXPECT_EQ(Picture(11, 11), "...........\n...........\n...........\n...........\n...........\n...........\n"
                               "...........\n.......###.\n.......###.\n.......###.\n...........\n");

    // Radius 5: the outer ring's octant (5, 0), (5, 1), (4, 1), (4, 2), (4, 3)
    // and the diagonal point (4, 4), mirrored; the inner rings fill the rest.
    Start(32, 24);
    draw.CircleFill(&center, 5, &white, 0);
    // Row 3 lies five above the centre and shows columns 7 to 9, the mirror images of (5, 0) and
    // (5, 1).
    EXPECT_EQ(Picture(16, 15),
              "................\n"
              "................\n"
              "................\n"
              ".......###......\n"
              "....#########...\n"
              "....#########...\n"
              "....#########...\n"
              "...###########..\n"
              "...###########..\n"
              "...###########..\n"
              "....#########...\n"
              "....#########...\n"
              "....#########...\n"
              ".......###......\n"
              "................\n");

    Start(32, 24);
    draw.CircleFill(&center, -3, &white, 0);
    EXPECT_EQ(Changed(), 0u) << "a negative radius is an empty disc";
}

TEST_F(Shapes, BlendedCircleChangesEachPixelOnce)
{
    const Point center{10, 10};
    Rgb565 black(0);
    draw.CircleFill(&center, 7, &black, 4);
    size_t covered = Changed();
    Start(32, 24);
    draw.CircleFill(&center, 7, &black, 0);
    EXPECT_EQ(covered, Changed());
    Start(32, 24);
    draw.CircleFill(&center, 7, &black, 4);
    for (Rgb565 p : frame) {
        // A pixel covered by two rings and blended twice would be darker than one BlendHalf and
        // fail here.
        ASSERT_TRUE(p.value == BACKGROUND || p.value == BlendHalf(Rgb565(BACKGROUND), black).value)
            << std::hex << p.value;
    }
    EXPECT_TRUE(MarksClear());
}

TEST_F(Shapes, CircleNearACornerIsClipped)
{
    const Point corner{0, 0};
    // A blended mode is used so that the marks are clipped along with the pixels.
    draw.CircleFill(&corner, 3, &white, 1);
    EXPECT_EQ(Picture(5, 5), "####.\n####.\n###..\n##...\n.....\n");
    EXPECT_TRUE(MarksClear());
}

TEST_F(Shapes, TriangleLeavesOutItsBottomRowAndRightColumn)
{
    // The corners are (3, 2), (15, 6) and (8, 14), so row 14 and column 15 stay untouched. The
    // edge to (15, 6) moves three columns a row, which is why row 3 ends at column 6.
    const Triangle triangle{3, 2, 15, 6, 8, 14};
    draw.TriangleFill(&triangle, &white, 0);
    for (int32_t x = 0; x < width; ++x) {
        EXPECT_EQ(At(x, 14), BACKGROUND) << x;
    }
    for (int32_t y = 0; y < height; ++y) {
        EXPECT_EQ(At(15, y), BACKGROUND) << y;
    }
    // The top row shows the top corner.
    EXPECT_EQ(Picture(16, 4), "................\n................\n...#............\n...####.........\n");
    size_t copied = Changed();
    Start(32, 24);
    Rgb565 black(0);
    draw.TriangleFill(&triangle, &black, 4);
    EXPECT_EQ(Changed(), copied);
    EXPECT_TRUE(MarksClear());
}

TEST_F(Shapes, TriangleWithAFlatTopShowsTheTopEdge)
{
    const Triangle triangle{2, 1, 9, 1, 5, 6};
    draw.TriangleFill(&triangle, &white, 0);
    // The top edge runs from column 2 to 9 and shows 2 to 8, since the right column is left out.
    EXPECT_EQ(Picture(10, 3), "..........\n..#######.\n...######.\n");
}

TEST_F(Shapes, BlendedShapesNeedTheMarkBuffer)
{
    MemFree(draw.markBuffer);
    // With a null buffer, blended shapes draw nothing, while copy mode, which needs no marks,
    // still draws.
    draw.markBuffer = nullptr;
    const Point center{5, 5};
    const Triangle triangle{0, 0, 10, 0, 5, 8};
    draw.CircleFill(&center, 3, &white, 1);
    draw.TriangleFill(&triangle, &white, 2);
    EXPECT_EQ(Changed(), 0u);
    draw.CircleFill(&center, 3, &white, 0);
    EXPECT_GT(Changed(), 0u);
}

TEST_F(Shapes, BadModeIsAProgrammingError)
{
    Rect rect{0, 0, 1, 1};
    // Modes end at 5. The call runs in a child process, whose error output must contain the text.
    EXPECT_DEATH(draw.RectFill(&rect, &white, 6), "assertion failed");
}

}  // namespace
