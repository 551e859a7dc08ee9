// The trace line's hash and its exact text.
#include "tools/drelk-replay/frame_trace.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/drelk-replay/fnv_hash.h"

namespace {

// Pins the trace down to its exact bytes. The hash tests compare FnvHashBytes with known values
// and FnvHashPixels with the byte hash of the same data. The format tests compare whole lines, so
// a change in field order, padding or sign fails them.
uint64_t HashText(const std::string& text)
{
    return FnvHashBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(FnvHash, MatchesPublishedFnv1a64Values)
{
    EXPECT_EQ(HashText(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(HashText("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(HashText("foobar"), 0x85944171f73967e8ull);
}

TEST(FnvHash, HashesPixelsLowByteFirst)
{
    const Rgb565 pixels[] = {Rgb565(0x1234), Rgb565(0xF800)};
    // Each 16-bit pixel gives its low byte first: 0x1234 becomes 0x34, 0x12.
    const uint8_t bytes[] = {0x34, 0x12, 0x00, 0xF8};
    EXPECT_EQ(FnvHashPixels(pixels, 2), FnvHashBytes(bytes, 4));
    // The opposite order must hash differently, or the equality above would prove nothing about
    // byte order.
    const uint8_t swapped[] = {0x12, 0x34, 0xF8, 0x00};
    EXPECT_NE(FnvHashPixels(pixels, 2), FnvHashBytes(swapped, 4));
}

TEST(FormatTraceLine, WritesTheFieldsInTheirFixedShape)
{
    // The empty braces zero every field, so those not set below must print as 0, such as ctl=0x0
    // and the last three ship numbers.
    TraceFields fields{};
    fields.gameMode = 1;
    fields.timeLeft = 3000;
    fields.grainCount = 4;
    fields.topRow = 127;
    fields.shownTopRow = 127;
    fields.shipX = 1792;
    fields.shipY = 15360;
    fields.randomState = 0xa7b1c2d3;
    fields.rockColor = 0x630c;
    fields.viewHash = 0x0123456789abcdefull;
    fields.playfieldHash = 0x0123456789abcdefull;
    fields.frameBufferHash = 0x0123456789abcdefull;
    EXPECT_EQ(FormatTraceLine(fields),
              "frame=0 mode=1 ctl=0x0 score=0 shown=0 height=0 time=3000 high=0 highh=0 "
              "grains=4 top=127 stop=127 ship=1792,15360,0,0,0 crash=0 rng=a7b1c2d3 rock=630c "
              "view=0123456789abcdef field=0123456789abcdef fb=0123456789abcdef\n");
}

TEST(FormatTraceLine, SignsDecimalsAndPadsOnlyTheHexFields)
{
    // Takes fields to awkward values: the largest int32_t as frame, negative heights and speeds,
    // and small numbers in the hex fields. shipX is given in hex but must print in decimal, 0x7C00
    // as 31744.
    const TraceFields fields{
        .frame = 2147483647,
        .gameMode = 3,
        .controls = 0x10080,
        .score = 1000000,
        .shownScore = 999998,
        .climbHeight = -58,
        .timeLeft = 4950,
        .highScore = 12,
        .highScoreHeight = -3,
        .grainCount = 500,
        .topRow = 0,
        .shownTopRow = 1,
        .shipX = 0x7C00,
        .shipY = -1,
        .shipVX = -1024,
        .shipVY = 1024,
        .shipAngle = 1008,
        .crashCode = 210,
        .randomState = 1,
        .rockColor = 0x0555,
        .viewHash = 1,
        .playfieldHash = 0xffffffffffffffffull,
        .frameBufferHash = 0x10,
    };
    // Zeros fill rng to 8 digits, rock to 4 and the hashes to 16, while ctl keeps its 0x prefix
    // and is not padded.
    EXPECT_EQ(FormatTraceLine(fields),
              "frame=2147483647 mode=3 ctl=0x10080 score=1000000 shown=999998 height=-58 "
              "time=4950 high=12 highh=-3 grains=500 top=0 stop=1 ship=31744,-1,-1024,1024,1008 "
              "crash=210 rng=00000001 rock=0555 view=0000000000000001 field=ffffffffffffffff "
              "fb=0000000000000010\n");
}

}  // namespace
