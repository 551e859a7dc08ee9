// Run codes: every script of the project and generated runs go to a code and
// back unchanged; damaged, cut-short, foreign and oversized codes are refused
// with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "capture/raw_deflate.h"
#include "capture/run_code.h"
#include "capture/run_code_envelope.h"
#include "capture/run_packing.h"
#include "capture/run_source.h"
#include "temp_directory.h"

namespace {

// Two parent_path calls drop the last two components of the macro's path, so R/tests/fixtures
// gives R. A trailing slash in the macro would use up one of the two steps.
const std::filesystem::path SOURCE_ROOT = std::filesystem::path(TOVI_TEST_FIXTURES).parent_path().parent_path();

// EXPECT rather than ASSERT because an ASSERT returns without a value and so compiles only in void
// functions. After a failed encoding the caller still gets whatever the string holds.
std::string CodeOf(const RecordedRun& run)
{
    std::string code;
    std::string error;
    EXPECT_TRUE(EncodeRunCode(run, code, error)) << error;
    return code;
}

RecordedRun Decoded(const std::string& code)
{
    RecordedRun run;
    std::string error;
    EXPECT_TRUE(DecodeRunCode(code, run, error)) << error;
    return run;
}

// A mismatch prints the two event counts, not the events; equal counts mean the difference lies
// inside an event.
void ExpectSameRun(const RecordedRun& expected, const RecordedRun& actual)
{
    EXPECT_TRUE(expected.header == actual.header);
    EXPECT_TRUE(expected.events == actual.events) << expected.events.size() << " events in, "
                                                  << actual.events.size() << " out";
}

// A refusal is one line of text, never an empty one.
void ExpectRefused(std::string_view code, std::string_view reasonPart = "")
{
    RecordedRun run;
    std::string error;
    // This ASSERT leaves only the helper, so a caller's loop goes on to its next code. The excerpt
    // is capped because one refused code is 12 MB long.
    ASSERT_FALSE(DecodeRunCode(code, run, error)) << "accepted: " << code.substr(0, 80);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The default empty reasonPart is found at position 0 of any text, so callers without a reason
    // check only that the refusal is one non-empty line.
    EXPECT_NE(error.find(reasonPart), std::string::npos) << error;
}

// Random events on the script keys: frames never decreasing, gaps from none
// (several events on one frame) to long pauses.
RecordedRun RandomRun(uint32_t seed, size_t count)
{
    // The standard fixes the sequence mt19937 gives for a seed, and plain remainders are used
    // instead of library distributions, so a seed gives the same run on every platform.
    std::mt19937 random(seed);
    const uint32_t keys[] = {13, 27, 32, 37, 38, 39, 40, 48, 52, 57, 65, 90, 96, 105, 106, 109};
    RecordedRun run;
    int32_t frame = 0;
    for (size_t i = 0; i < count; ++i) {
        // About one gap in eight is drawn from 0 to 599 frames, the others from 0 to 11. Gaps are
        // unsigned, so frames cannot go back.
        uint32_t gap = random() % 8 == 0 ? random() % 600 : random() % 12;
        frame += static_cast<int32_t>(gap);
        // Braces evaluate from left to right, so the direction is drawn before the key. The two
        // are independent: a key may go up without having gone down.
        run.events.push_back({frame, random() % 2 == 0, keys[random() % std::size(keys)]});
    }
    return run;
}

// The fixed seed makes each call return an equal run, so tests can encode one copy and compare the
// result with another.
RecordedRun FullHeaderRun()
{
    RecordedRun run = RandomRun(7, 40);
    run.header.present = true;
    run.header.program = "drelk 1.0.0";
    run.header.date = "2026-12-16T19:36:39Z";
    run.header.player = "ada";
    run.header.hasStartBest = true;
    run.header.startBestScore = 445;
    run.header.startBestHeight = 205;
    run.header.hasGame = true;
    run.header.game = {11, 1290, 17, 17};
    return run;
}

TEST(RunCode, EveryScriptOfTheProjectComesBackUnchanged)
{
    // The play script is added by hand because it lies outside tests/scripts, and the directory
    // iterator does not descend into subfolders.
    std::vector<std::filesystem::path> scripts = {SOURCE_ROOT / "docs" / "play.txt"};
    for (const auto& entry : std::filesystem::directory_iterator(SOURCE_ROOT / "tests" / "scripts")) {
        if (entry.path().extension() == ".txt") {
            scripts.push_back(entry.path());
        }
    }
    // Guards against a wrong root or an emptied folder, with which the loop would check almost
    // nothing and still pass.
    ASSERT_GE(scripts.size(), 5u);
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.string());
        RecordedRun run;
        std::string error;
        ASSERT_TRUE(LoadRun(script.string(), run, error)) << error;
        ASSERT_FALSE(run.events.empty());
        ExpectSameRun(run, Decoded(CodeOf(run)));
    }
}

TEST(RunCode, GeneratedRunsComeBackUnchanged)
{
    RecordedRun empty;
    RecordedRun sameFrame;
    for (int i = 0; i < 3000; ++i) {
        // Events 0 to 1499 share frame 0 and the rest share frame 77, so all gaps are zero except
        // the one of 77 at event 1500. The u suffixes matter: a signed key chosen at run time
        // would be a narrowing conversion inside the braces.
        sameFrame.events.push_back({i < 1500 ? 0 : 77, i % 2 == 0, i % 3 == 0 ? 37u : 49u});
    }
    // The longest run a code carries: events spread up to its last frame.
    RecordedRun longest = RandomRun(3, 20000);
    for (size_t i = 0; i < longest.events.size(); ++i) {
        // The division comes first and is integral: 1,296,000 / 20000 gives 64, so the last of
        // these events falls on frame 64 * 19999 = 1,279,936, still before the closing event on
        // the limit itself.
        longest.events[i].frame = static_cast<int32_t>(RUN_PACKING_MAX_FRAMES / 20000 * i);
    }
    longest.events.push_back({RUN_PACKING_MAX_FRAMES, true, 27});
    RecordedRun headerOnly;
    // A header without events, program, date or player, holding the largest 32-bit score and a
    // negative height, so sign and full width must both survive packing.
    headerOnly.header.present = true;
    headerOnly.header.hasStartBest = true;
    headerOnly.header.startBestScore = 2147483647;
    headerOnly.header.startBestHeight = -5;
    const RecordedRun cases[] = {empty, sameFrame, longest, headerOnly, FullHeaderRun(), RandomRun(1, 1), RandomRun(2, 500)};
    for (const RecordedRun& run : cases) {
        SCOPED_TRACE(run.events.size());
        ExpectSameRun(run, Decoded(CodeOf(run)));
    }
}

TEST(RunCode, EveryScriptKeyIsCarried)
{
    RecordedRun run;
    // Each named key goes down and up on the frame equal to its own code, which keeps the frames
    // in order without a counter.
    for (uint32_t code = 0; code < 256; ++code) {
        if (!ScriptKeyName(code).empty()) {
            run.events.push_back({static_cast<int32_t>(code), true, code});
            run.events.push_back({static_cast<int32_t>(code), false, code});
        }
    }
    // A hundred events means at least 50 named keys; without this check, a ScriptKeyName that
    // named nothing would leave an empty run that passes.
    ASSERT_GE(run.events.size(), 100u);
    ExpectSameRun(run, Decoded(CodeOf(run)));
}

// Codes made once stay readable: a code of version 1, written when the
// format was made, still gives its run.
TEST(RunCode, AKnownCodeStillReads)
{
    RecordedRun expected;
    std::string error;
    ASSERT_TRUE(LoadRun((SOURCE_ROOT / "tests" / "scripts" / "golden_start_quit.txt").string(), expected, error));
    ExpectSameRun(expected, Decoded("1.AHTMTMYACAoBCQoKKBQBAwIRBwYQFxY"));
    // Encoding is pinned as well as decoding, so a packing change that still reads old codes fails
    // here too.
    EXPECT_EQ(CodeOf(expected), "1.AHTMTMYACAoBCQoKKBQBAwIRBwYQFxY");
}

TEST(RunCode, CompressesOnlyWhenThatIsShorter)
{
    RecordedRun shortRun;
    shortRun.events = {{10, true, 27}, {11, false, 27}};
    std::string shortCode = CodeOf(shortRun);
    RunCodeEnvelope envelope;
    std::string error;
    ASSERT_TRUE(ReadRunCodeEnvelope(shortCode, envelope, error)) << error;
    EXPECT_EQ(envelope.packing, RunCodePacking::PLAIN);

    RecordedRun longRun = RandomRun(5, 4000);
    ASSERT_TRUE(ReadRunCodeEnvelope(CodeOf(longRun), envelope, error)) << error;
    EXPECT_EQ(envelope.packing, RunCodePacking::DEFLATE);
    // PackRun gives the bytes before compression, so the comparison below is between packed bytes,
    // not between lengths of code text.
    std::vector<uint8_t> plain;
    ASSERT_TRUE(PackRun(longRun, plain, error));
    EXPECT_LT(envelope.payload.size(), plain.size());
}

TEST(RunCode, LinksCarryTheCodeInTheirFragment)
{
    std::string code = CodeOf(FullHeaderRun());
    // The code may end at the text's end or at an ampersand, and run= need not come first in the
    // fragment. A bare code works as well, with white space around it ignored.
    const std::string links[] = {
        "https://example.org/drelk/index.html#run=" + code,
        "file:///home/ada/index.html#at=120&run=" + code,
        "index.html#run=" + code + "&at=5",
        code,
        " " + code + "\r\n",  // pasted, or a file's line
    };
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        ExpectSameRun(FullHeaderRun(), Decoded(link));
    }
    ExpectRefused("index.html#at=5", "not a run code");
    ExpectRefused("index.html#run=", "not a run code");
}

TEST(RunCode, RunsNoCodeCanCarryAreRefusedWhenEncoding)
{
    // Each run breaks one rule by the smallest step where there is a limit: one frame past the
    // last allowed, a frame going from 5 back to 4, a name of 17 characters where 16 are allowed.
    RecordedRun tooLong;
    tooLong.events = {{RUN_PACKING_MAX_FRAMES + 1, true, 27}};
    RecordedRun unnamedKey;
    unnamedKey.events = {{5, true, 200}};
    RecordedRun goingBack;
    goingBack.events = {{5, true, 27}, {4, false, 27}};
    RecordedRun badPlayer = FullHeaderRun();
    badPlayer.header.player = std::string(17, 'x');
    RecordedRun newlineDate = FullHeaderRun();
    // Written out as a header line, this newline would end the line and leave "10 down 4" to be
    // read as an event.
    newlineDate.header.date = "2026\n10 down 4";
    const std::pair<RecordedRun, std::string_view> cases[] = {
        {tooLong, "longer than 12 hours"},
        {unnamedKey, "key code 200"},
        {goingBack, "go back"},
        {badPlayer, "header is not valid: the player's name"},
        {newlineDate, "header is not valid: the date"},
    };
    for (const auto& [run, reason] : cases) {
        std::string code;
        std::string error;
        EXPECT_FALSE(EncodeRunCode(run, code, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// Codes made by hand around packed bytes the encoder would never write.
std::string CodeAround(const std::vector<uint8_t>& plain, RunCodePacking packing = RunCodePacking::PLAIN)
{
    RunCodeEnvelope envelope;
    envelope.packing = packing;
    // The checksum is taken over the plain bytes even when the payload is deflated. It therefore
    // matches, and a refusal comes from inflating or unpacking rather than from the checksum.
    envelope.checksum = RunCodeChecksum(plain);
    envelope.payload = plain;
    if (packing == RunCodePacking::DEFLATE) {
        EXPECT_TRUE(DeflateRaw(plain, envelope.payload));
    }
    return WriteRunCodeEnvelope(envelope);
}

TEST(RunCode, ForeignDamagedAndOversizedCodesAreRefused)
{
    std::string good = CodeOf(RandomRun(9, 30));
    // Flags 0, one event 12 hours and one frame in (1,296,001 as a varint),
    // the first key down.
    static_assert(RUN_PACKING_MAX_FRAMES + 1 == 0x01 + (0x0D << 7) + (0x4F << 14));
    // A varint holds seven bits per byte, lowest first, with the top bit set on all but the last:
    // 0x81, 0x8D, 0x4F give 1 + 13 * 128 + 79 * 16384 = 1,296,001. The assertion above stops the
    // build if the limit moves without these bytes.
    const std::vector<uint8_t> pastLimit = {0, 1, 0x81, 0x8D, 0x4F, 1};
    // A megabyte of zeros deflates to almost nothing, and inflates past the limit.
    std::vector<uint8_t> bomb(RUN_PACKING_MAX_BYTES + 1, 0);

    // Hand-made bytes are flags, event count, then the events. The count 0x80 0x80 0x40 is 64 *
    // 16384 = 1,048,576, which is allowed, so that run fails for want of events; 0x81 in front
    // makes it one more and the count itself is refused. Five varint bytes with all bits set carry
    // 35 bits, too many for 32.
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "not a run code"},
        {"hello", "not a run code"},
        {"x." + good.substr(2), "not a run code"},
        {"2." + good.substr(2), "version 2"},
        {"10." + good.substr(2), "version 10"},
        {good.substr(0, good.size() - 3), "cut short"},
        {good.substr(0, 6), "cut short"},
        {good + "*", "damaged"},
        {CodeAround({}), "damaged"},
        {CodeAround({0, 1, 0}), "ends before its last event"},
        {CodeAround({0, 0x80, 0x80, 0x40, 0, 0}), "ends before its last event"},
        {CodeAround({0, 0x81, 0x80, 0x40}), "more than 1048576 events"},
        {CodeAround({0, 1, 0, 126}), "not a known key"},
        {CodeAround({0, 0, 7}), "bytes after"},
        {CodeAround({9, 0}), "flags"},
        {CodeAround({0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), "32 bits"},
        {CodeAround(pastLimit), "longer than 12 hours"},
        {CodeAround(bomb, RunCodePacking::DEFLATE), "inflates to more than"},
        {"1." + std::string(12u << 20, 'A'), "longer than any run code"},
    };
    for (const auto& [code, reason] : cases) {
        SCOPED_TRACE(code.substr(0, 60));
        ExpectRefused(code, reason);
    }
}

// Every code damaged at random (a character changed, dropped or added, or
// the code cut short) is refused: the checksum covers what the envelope
// holds, inflating stops at damaged streams, and the unpacker at the rest.
TEST(RunCode, AThousandMutatedOrTruncatedCodesAreRefused)
{
    const std::string sources[] = {CodeOf(FullHeaderRun()), CodeOf(RandomRun(11, 3000))};
    constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::mt19937 random(20261216);
    for (int i = 0; i < 1000; ++i) {
        std::string code = sources[i % 2];
        // Positions start at 2, behind the version and its dot, so a mutated code is still taken
        // for version 1. Cutting at 2 leaves just "1.".
        size_t at = 2 + random() % (code.size() - 2);
        switch (random() % 4) {
        case 0: {
            // Draws until the character differs; putting the same one back would leave a good
            // code, which is rightly accepted.
            char replacement = code[at];
            while (replacement == code[at]) {
                replacement = ALPHABET[random() % ALPHABET.size()];
            }
            code[at] = replacement;
            break;
        }
        case 1:
            code.erase(at, 1);
            break;
        case 2:
            code.insert(at, 1, ALPHABET[random() % ALPHABET.size()]);
            break;
        default:
            code.resize(at);
            break;
        }
        SCOPED_TRACE("mutation " + std::to_string(i));
        ExpectRefused(code);
    }
}

TEST(RunSource, TakesAFileACodeOrALink)
{
    TempDirectory directory;
    std::string scriptPath = directory.SystemPath("run.txt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // run is loaded.
    std::ofstream(directory.SystemPath("run.txt")) << "10 down escape\n11 up escape\n";
    RecordedRun fromFile;
    std::string error;
    ASSERT_TRUE(LoadRunFrom(scriptPath, fromFile, error)) << error;
    ASSERT_EQ(fromFile.events.size(), 2u);

    std::string code = CodeOf(fromFile);
    for (const std::string& given : {code, "  " + code + "\n", "http://localhost:8000/index.html#run=" + code}) {
        RecordedRun run;
        ASSERT_TRUE(LoadRunFrom(given, run, error)) << error;
        EXPECT_TRUE(run.events == fromFile.events);
    }

    // The name 1.txt starts like a code of version 1 yet is treated as a file. Errors begin with
    // the file name for files and with "run code:" for codes.
    const std::pair<std::string, std::string_view> refusals[] = {
        {directory.SystemPath("missing.txt").string(), "missing.txt: cannot open"},
        {"1.txt", "1.txt: cannot open"},
        {"2." + code.substr(2), "run code: a run code of version 2"},
        {code.substr(0, code.size() - 4), "run code: the run code is damaged"},
    };
    for (const auto& [given, reason] : refusals) {
        RecordedRun run;
        EXPECT_FALSE(LoadRunFrom(given, run, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
