// Whole-number scaling: the enlargement against a plain per-pixel reference, and
// the placement and window factor around their thresholds.
#include "engine/platform/picture_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture whose every pixel differs from its neighbours.
std::vector<uint32_t> NumberedPicture(int32_t width, int32_t height)
{
    std::vector<uint32_t> picture(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<uint32_t>(i * 2654435761u) | 1u;
    }
    return picture;
}

constexpr uint32_t GUARD = 0xDEADBEEF;

TEST(ScalePicture, MatchesThePlainReferenceAtEveryFactorAndCrop)
{
    struct Size {
        int32_t width;
        int32_t height;
    };
    // Odd sizes put every tail length of the vector loops to work.
    const Size sizes[] = {{1, 1}, {3, 2}, {5, 7}, {7, 3}, {13, 5}, {33, 17}};
    for (const Size size : sizes) {
        const std::vector<uint32_t> picture = NumberedPicture(size.width, size.height);
        for (int32_t factor = 1; factor <= 13; ++factor) {
            // The whole enlargement, and crops that end inside a block.
            const Size outs[] = {{size.width * factor, size.height * factor},
                                 {size.width * factor - 1, size.height * factor - 1},
                                 {(size.width * factor + 1) / 2, (size.height * factor + 1) / 2}};
            for (const Size out : outs) {
                SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " factor " << factor
                                                << " out " << out.width << "x" << out.height);
                // Rows wider than the output, with guard pixels left, right and below.
                const ptrdiff_t stride = out.width + 9;
                std::vector<uint32_t> target(static_cast<size_t>(stride) * (out.height + 1) + 8, GUARD);
                ScalePicture(picture.data(), size.width, size.height, factor, target.data() + 4, stride,
                             out.width, out.height);
                for (int32_t y = 0; y <= out.height; ++y) {
                    for (ptrdiff_t x = -4; x < stride - 4; ++x) {
                        const uint32_t got = target[4 + y * stride + x];
                        const bool inside = y < out.height && x >= 0 && x < out.width;
                        const uint32_t expected =
                            inside ? picture[(size.height - 1 - y / factor) * size.width + x / factor] : GUARD;
                        ASSERT_EQ(got, expected) << "at (" << x << ", " << y << ")";
                    }
                }
            }
        }
    }
}

TEST(PlacePicture, LargestWholeFactorCentredOrOneToOneFromTheCorner)
{
    struct Case {
        int32_t clientWidth;
        int32_t clientHeight;
        PicturePlacement expected;
    };
    const Case cases[] = {
        {320, 240, {1, 0, 0, 320, 240}},      // the window as it opens
        {319, 240, {1, 0, 0, 319, 240}},      // narrower: 1:1 from the corner, cropped
        {400, 239, {1, 0, 0, 320, 239}},      // lower
        {0, 0, {1, 0, 0, 0, 0}},              // minimised
        {-5, 10, {1, 0, 0, 0, 10}},
        {639, 480, {1, 159, 120, 320, 240}},  // one short of factor 2: centred, odd pixel right
        {640, 479, {1, 160, 119, 320, 240}},
        {640, 480, {2, 0, 0, 640, 480}},
        {959, 720, {2, 159, 120, 640, 480}},
        {960, 720, {3, 0, 0, 960, 720}},
        {1920, 1080, {4, 320, 60, 1280, 960}},  // a full-HD screen
        {1920, 1200, {5, 160, 0, 1600, 1200}},
        {3840, 2160, {9, 480, 0, 2880, 2160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clientWidth << "x" << c.clientHeight);
        const PicturePlacement got = PlacePicture(320, 240, c.clientWidth, c.clientHeight);
        EXPECT_EQ(got.factor, c.expected.factor);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST(WindowFactorForDensity, RoundsTheScaleDownAndKeepsTheWindowOnTheScreen)
{
    struct Case {
        int32_t dotsPerInch;
        int32_t areaWidth;
        int32_t areaHeight;
        int32_t expected;
    };
    const Case cases[] = {
        {96, 1920, 1040, 1},   // 100 %
        {0, 1920, 1040, 1},    // unknown
        {-1, 1920, 1040, 1},
        {143, 1920, 1040, 1},  // 149 %
        {144, 1920, 1040, 1},  // 150 %
        {191, 3840, 2100, 1},
        {192, 3840, 2100, 2},  // 200 %
        {288, 3840, 2100, 3},  // 300 %
        {480, 3840, 2100, 5},
        {960, 3840, 2100, 8},  // a wrong report: as large as fits, no larger
        {192, 639, 2000, 1},   // 200 % but the screen is too small for 640 x 480
        {192, 200, 100, 1},    // smaller than the picture itself: still 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dotsPerInch << " dpi, " << c.areaWidth << "x" << c.areaHeight);
        EXPECT_EQ(WindowFactorForDensity(c.dotsPerInch, 320, 240, c.areaWidth, c.areaHeight), c.expected);
    }
}

}  // namespace
