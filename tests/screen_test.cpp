// Screen: conversion to the presented picture and the text overlay, on the
// memory screen that the tests and the replay tool present into.
#include "engine/platform/screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/picture.h"

namespace {

int32_t screenWidth = 320;
int32_t screenHeight = 240;
void* noHandle = nullptr;
const WindowDesc desc{&noHandle, &noHandle, &noHandle, &screenWidth, &screenHeight};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessReset();
        handle = ScreenCreate(desc);
        frame = ScreenGetBuffer(handle);
    }
    void TearDown() override { ScreenDestroy(handle); }

    // The presented pixel at client position (x, y).
    uint32_t Shown(int32_t x, int32_t y) const
    {
        return ScreenGetPicture(handle)[(screenHeight - 1 - y) * screenWidth + x];
    }
    void Fill(uint16_t value)
    {
        for (int32_t i = 0; i < screenWidth * screenHeight; ++i) {
            frame[i] = Rgb565(value);
        }
    }

    ScreenHandle handle = nullptr;
    Rgb565* frame = nullptr;
};

TEST_F(ScreenTest, ConvertsEachFieldShiftedUpWithTheBottomRowFirst)
{
    struct Case {
        uint16_t pixel;
        uint32_t shown;  // blue | green << 8 | red << 16
    };
    const Case cases[] = {
        {0xFFFF, 248u | 252u << 8 | 248u << 16},
        {0x0000, 0},
        {0xF800, 248u << 16},
        {0x07E0, 252u << 8},
        {0x001F, 248u},
        {0x0821, 8u | 4u << 8 | 8u << 16},  // the lowest bit of every field
    };
    ScreenBegin(handle);
    for (const Case& c : cases) {
        frame[0] = Rgb565(c.pixel);                                          // top-left
        frame[(screenHeight - 1) * screenWidth + 1] = Rgb565(c.pixel);      // bottom row
        ScreenPresent(handle);
        const uint32_t* picture = ScreenGetPicture(handle);
        EXPECT_EQ(picture[(screenHeight - 1) * screenWidth], c.shown) << std::hex << c.pixel;
        EXPECT_EQ(picture[1], c.shown) << "bottom row comes first, pixel " << std::hex << c.pixel;
    }
}

TEST(ConvertToPicture, EveryValueAtEveryRowPosition)
{
    // A width of 29 takes the sixteen-pixel step (where the processor has it),
    // the eight-pixel step and the one-pixel tail; the values are spread over
    // the whole 16-bit range.
    for (int32_t width : {256, 29, 13, 7, 1}) {
        const int32_t height = 65536 / width + 1;
        std::vector<Rgb565> frame(static_cast<size_t>(width) * height);
        for (size_t i = 0; i < frame.size(); ++i) {
            frame[i] = Rgb565(static_cast<uint16_t>(i * 7 + i / 9));
        }
        std::vector<uint32_t> picture(frame.size(), 0xDEADBEEF);
        ConvertToPicture(frame.data(), picture.data(), width, height);
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t x = 0; x < width; ++x) {
                const size_t source = static_cast<size_t>(height - 1 - row) * width + x;
                ASSERT_EQ(picture[static_cast<size_t>(row) * width + x], PicturePixel(frame[source]))
                    << "width " << width << " row " << row << " x " << x;
            }
        }
    }
}

TEST_F(ScreenTest, PresentBeforeBeginShowsNothing)
{
    Fill(0xFFFF);
    ScreenPresent(handle);
    EXPECT_EQ(HeadlessPresentCount(), 0);
    EXPECT_EQ(Shown(0, 0), 0u);
    ScreenBegin(handle);
    ScreenPresent(handle);
    EXPECT_EQ(HeadlessPresentCount(), 1);
    EXPECT_EQ(Shown(0, 0), PicturePixel(Rgb565(0xFFFF)));
}

TEST_F(ScreenTest, TextIsOredOverOneFrameOnly)
{
    ScreenBegin(handle);
    Fill(0x0821);  // (8, 4, 8)
    ScreenSetTextRGB(handle, 0x10, 0x20, 0x40);
    ScreenPutText(handle, "A", 10, 20);
    ScreenPresent(handle);
    const uint32_t expected = (0x40u | 8u) | (0x20u | 4u) << 8 | (0x10u | 8u) << 16;
    EXPECT_EQ(Shown(10, 20), expected);
    EXPECT_EQ(Shown(9, 20), PicturePixel(Rgb565(0x0821))) << "left of the text";

    ScreenPresent(handle);
    EXPECT_EQ(Shown(10, 20), PicturePixel(Rgb565(0x0821))) << "the overlay was cleared";

    // White text over any picture shows white; the colour stays set until changed.
    ScreenSetTextRGB(handle, 255, 255, 255);
    ScreenPutText(handle, "A", 10, 20);
    ScreenPresent(handle);
    EXPECT_EQ(Shown(10, 20), 0xFFFFFFu);
}

// A shaded band darkens its rows of one presented picture, under the text,
// and never the frame buffer; a band past the bottom edge is cut there.
TEST_F(ScreenTest, AShadedBandDarkensItsRowsForOnePresent)
{
    ScreenBegin(handle);
    Fill(0xFFFF);
    const uint32_t white = PicturePixel(Rgb565(0xFFFF));
    ScreenShadeOverlayBand(handle, 10, 5);
    ScreenPutText(handle, "A", 10, 12);
    ScreenPresent(handle);
    EXPECT_EQ(Shown(0, 9), white);
    EXPECT_EQ(Shown(0, 10), (white >> 2) & 0x3F3F3Fu);
    EXPECT_EQ(Shown(319, 14), (white >> 2) & 0x3F3F3Fu);
    EXPECT_EQ(Shown(0, 15), white);
    EXPECT_EQ(Shown(10, 12), 0xFFFFFFu) << "the text over the band";
    EXPECT_EQ(frame[10 * screenWidth].value, 0xFFFF);

    ScreenPresent(handle);
    EXPECT_EQ(Shown(0, 10), white) << "the band lasts one present";

    ScreenShadeOverlayBand(handle, 230, 100);
    ScreenPresent(handle);
    EXPECT_EQ(Shown(0, 229), white);
    EXPECT_EQ(Shown(0, 239), (white >> 2) & 0x3F3F3Fu);
}

TEST_F(ScreenTest, SecondBeginKeepsTheOverlay)
{
    ScreenBegin(handle);
    ScreenPutText(handle, "x", 0, 0);
    ScreenBegin(handle);
    ScreenPresent(handle);
    EXPECT_EQ(Shown(0, 0), 0xFFFFFFu);
}

TEST_F(ScreenTest, TextOutsideTheScreenIsClipped)
{
    ScreenBegin(handle);
    struct Case {
        int32_t x;
        int32_t y;
    };
    const Case cases[] = {{-3, -4}, {318, 238}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, INT_MIN}, {-400, 5}};
    for (const Case& c : cases) {
        ScreenPutText(handle, "long text", c.x, c.y);
    }
    ScreenPresent(handle);
    EXPECT_EQ(Shown(0, 0), 0xFFFFFFu) << "the part of (-3, -4) inside";
    EXPECT_EQ(Shown(319, 239), 0xFFFFFFu) << "the part of (318, 238) inside";
    EXPECT_EQ(Shown(160, 120), 0u);
}

}  // namespace
