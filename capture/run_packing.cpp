// The packed run: a flags varint (header, starting best, game), the header's
// texts as length and bytes, its numbers zigzag-coded, the event count, then
// two columns: every event's frames since the one before (varints), then
// every event's key and action as one byte (key index << 1 | down). Columns
// of like numbers compress better than the two interleaved.
#include "capture/run_packing.h"

#include <array>
#include <iterator>

namespace {

// Converts a run to bytes and back under the same limits both ways. PackRun has HeaderFits and
// EventsFit check the whole run first, so the Put functions write without checks of their own.
// UnpackRun passes one PackedReader through ReadHeader and then ReadEvents; the reader keeps the
// position and the reason for a failure. Values carry no tags, only their order tells them apart,
// so a change to the order written must be made in the reading too.
constexpr uint32_t FLAG_HEADER = 1;
constexpr uint32_t FLAG_START_BEST = 2;
constexpr uint32_t FLAG_GAME = 4;
constexpr uint32_t ALL_FLAGS = FLAG_HEADER | FLAG_START_BEST | FLAG_GAME;
// Header texts are at most 64 characters of UTF-8: a longer one is no header.
constexpr size_t MAX_HEADER_TEXT = 64 * 4;

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02. A
// 32-bit value takes at most five bytes.
void PutVarint(std::vector<uint8_t>& out, uint32_t value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Zigzag puts the sign in the lowest bit, so small negative numbers stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3. The shift is done unsigned because a large value would overflow a signed one.
void PutSigned(std::vector<uint8_t>& out, int32_t value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    PutVarint(out, (bits << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u));
}

void PutText(std::vector<uint8_t>& out, const std::string& text)
{
    // The length counts bytes, not characters, which is what PackedReader::Text expects.
    PutVarint(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The keys a code can hold, by index: a code stores a key's index, so that
// every key and action fits in a byte. The list is part of the format (the
// script keys when it was made): a key added later goes at its end.
constexpr uint8_t KEY_CODES[] = {
    13, 27, 32, 37, 38, 39, 40, 48, 49, 50, 51, 52, 53, 54, 55, 56,
    57, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
    80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 96, 97, 98, 99, 100,
    101, 102, 103, 104, 105, 106, 109,
};
static_assert(std::size(KEY_CODES) <= 128, "index << 1 | down must fit in a byte");

// The reverse of KEY_CODES, built from it at compile time so the two cannot drift apart: code 13
// gives index 0, code 27 index 1, and a code not in the list gives -1.
constexpr std::array<int16_t, 256> INDEX_OF_KEY_CODE = [] {
    std::array<int16_t, 256> indexOf{};
    indexOf.fill(-1);
    for (size_t i = 0; i < std::size(KEY_CODES); ++i) {
        indexOf[KEY_CODES[i]] = static_cast<int16_t>(i);
    }
    return indexOf;
}();

bool IsCodedKey(uint32_t virtualKey)
{
    // The range test comes first, as it keeps the lookup inside the table for large key codes.
    return virtualKey < INDEX_OF_KEY_CODE.size() && INDEX_OF_KEY_CODE[virtualKey] >= 0;
}

// A header a code carries reads back the same from its own lines: the one
// reader of header lines decides what a valid header is.
bool HeaderFits(const RunHeader& header, std::string& error)
{
    RecordedRun headerOnly;
    headerOnly.header = header;
    RecordedRun readBack;
    ScriptError problem;
    // Text that would break a header line shows up here, as a parse error or as a difference in
    // the comparison below.
    if (!ParseRun(FormatRun(headerOnly), readBack, problem)) {
        error = "the run's header is not valid: " + problem.message;
        return false;
    }
    // The comparison covers every member of the header, also numbers whose has... flag is off.
    if (!(readBack.header == header)) {
        error = "the run's header does not read back the same from its lines";
        return false;
    }
    if (header.hasGame && header.game.endFrame > RUN_PACKING_MAX_FRAMES) {
        error = "the run is longer than 12 hours";
        return false;
    }
    return true;
}

// PackRun relies on what this establishes: frames start at 0 or later and never go back, and every
// key has an index.
bool EventsFit(const std::vector<ScriptEvent>& events, std::string& error)
{
    if (events.size() > RUN_PACKING_MAX_EVENTS) {
        error = "the run has more than " + std::to_string(RUN_PACKING_MAX_EVENTS) + " events";
        return false;
    }
    // Starting from 0 also refuses a negative first frame. Events on the same frame pass, with a
    // difference of 0.
    int32_t lastFrame = 0;
    for (const ScriptEvent& event : events) {
        if (event.frame < lastFrame) {
            error = "the run's frames go back from " + std::to_string(lastFrame) + " to " +
                    std::to_string(event.frame);
            return false;
        }
        if (event.frame > RUN_PACKING_MAX_FRAMES) {
            error = "the run is longer than 12 hours";
            return false;
        }
        if (!IsCodedKey(event.virtualKey)) {
            error = "key code " + std::to_string(event.virtualKey) + " is not a key a run code carries";
            return false;
        }
        lastFrame = event.frame;
    }
    return true;
}

// Reads the packed bytes front to back; the first shortfall or bad value
// stops it and says why.
class PackedReader {
public:
    explicit PackedReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    bool Varint(uint32_t& value)
    {
        // The bits are added with OR below, so the value has to start at zero.
        value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (position == bytes.size()) {
                return Fail("the run ends in the middle of a number");
            }
            uint8_t byte = bytes[position++];
            // The fifth byte supplies bits 28 to 31 only, so anything above 0x0F, a continuation
            // bit included, would not fit in 32 bits.
            if (shift == 28 && byte > 0x0F) {
                return Fail("a number of the run is larger than 32 bits");
            }
            value |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if (byte < 0x80) {
                return true;
            }
        }
        return Fail("a number of the run is larger than 32 bits");
    }

    bool Byte(uint8_t& value)
    {
        if (position == bytes.size()) {
            return Fail("the run ends before its last event");
        }
        value = bytes[position++];
        return true;
    }

    bool Signed(int32_t& value)
    {
        uint32_t bits = 0;
        if (!Varint(bits)) {
            return false;
        }
        // Undoes PutSigned: an odd number flips all bits. 3 gives 1 ^ 0xFFFFFFFF, which is -2.
        value = static_cast<int32_t>((bits >> 1) ^ (0u - (bits & 1u)));
        return true;
    }

    bool Text(std::string& text)
    {
        uint32_t size = 0;
        if (!Varint(size)) {
            return false;
        }
        // The size is compared with what remains rather than added to the position, so a huge size
        // cannot overflow the sum. position never passes the end, so the subtraction cannot wrap.
        if (size > MAX_HEADER_TEXT || size > bytes.size() - position) {
            return Fail("a text of the run's header is cut short or too long");
        }
        text.assign(reinterpret_cast<const char*>(bytes.data() + position), size);
        position += size;
        return true;
    }

    bool AtEnd() const { return position == bytes.size(); }
    size_t Remaining() const { return bytes.size() - position; }

    // Returns false so that a reading method can record the reason and leave in one statement.
    bool Fail(std::string reason)
    {
        problem = std::move(reason);
        return false;
    }

    const std::string& Problem() const { return problem; }

private:
    // Only a view: the packed bytes must outlive the reader.
    std::span<const uint8_t> bytes;
    size_t position = 0;
    std::string problem;
};

bool ReadHeader(PackedReader& reader, RunHeader& header)
{
    uint32_t flags = 0;
    if (!reader.Varint(flags)) {
        return false;
    }
    // Leaves 0, 1, 3, 5 and 7. A starting best or a game without a header is refused, as is any
    // bit this format does not define.
    if ((flags & ~ALL_FLAGS) != 0 || (flags != 0 && (flags & FLAG_HEADER) == 0)) {
        return reader.Fail("the run's header flags are not known");
    }
    // Clears what the caller's run held before, so fields absent from the bytes read as their
    // defaults.
    header = RunHeader{};
    header.present = (flags & FLAG_HEADER) != 0;
    header.hasStartBest = (flags & FLAG_START_BEST) != 0;
    header.hasGame = (flags & FLAG_GAME) != 0;
    // && runs left to right and stops at the first failure, which keeps the reads in written order
    // and the first reason intact.
    if (header.present &&
        !(reader.Text(header.program) && reader.Text(header.date) && reader.Text(header.player))) {
        return false;
    }
    if (header.hasStartBest && !(reader.Signed(header.startBestScore) && reader.Signed(header.startBestHeight))) {
        return false;
    }
    RunGame& game = header.game;
    if (header.hasGame && !(reader.Signed(game.startFrame) && reader.Signed(game.endFrame) &&
                            reader.Signed(game.score) && reader.Signed(game.height))) {
        return false;
    }
    return true;
}

bool ReadEvents(PackedReader& reader, std::vector<ScriptEvent>& events)
{
    uint32_t count = 0;
    if (!reader.Varint(count)) {
        return false;
    }
    if (count > RUN_PACKING_MAX_EVENTS) {
        return reader.Fail("the run has more than " + std::to_string(RUN_PACKING_MAX_EVENTS) + " events");
    }
    // Every event takes at least two bytes: a count beyond them is refused
    // before anything is made for it.
    if (count > reader.Remaining() / 2) {
        return reader.Fail("the run ends before its last event");
    }
    // The number of events is already bounded here, both by the limit and by the bytes left.
    events.assign(count, ScriptEvent{});
    // 64 bits, because one difference can be nearly 2^32. The limit is tested after every
    // addition, so the sum never grows far beyond it and the cast below always fits.
    int64_t frame = 0;
    for (ScriptEvent& event : events) {
        uint32_t delta = 0;
        if (!reader.Varint(delta)) {
            return false;
        }
        frame += delta;
        if (frame > RUN_PACKING_MAX_FRAMES) {
            return reader.Fail("the run is longer than 12 hours");
        }
        event.frame = static_cast<int32_t>(frame);
    }
    // The second column starts only where the first has ended, so the events are walked twice.
    for (ScriptEvent& event : events) {
        uint8_t keyAndAction = 0;
        if (!reader.Byte(keyAndAction)) {
            return false;
        }
        // Byte 35, for example, is index 17 with the low bit set: key code 65, down.
        size_t index = keyAndAction >> 1;
        // Seven bits can name 128 keys but the list is shorter, so the index is checked before it
        // is used.
        if (index >= std::size(KEY_CODES)) {
            return reader.Fail("key " + std::to_string(index) + " of the run is not a known key");
        }
        event.virtualKey = KEY_CODES[index];
        event.down = (keyAndAction & 1u) != 0;
    }
    return true;
}

}  // namespace

// On failure packed keeps its old content, as nothing is written before both checks pass.
bool PackRun(const RecordedRun& run, std::vector<uint8_t>& packed, std::string& error)
{
    const RunHeader& header = run.header;
    if ((header.present && !HeaderFits(header, error)) || !EventsFit(run.events, error)) {
        return false;
    }
    packed.clear();
    uint32_t flags = 0;
    // Without a header the flags stay 0 and its other fields are not written, since ReadHeader
    // refuses their flags on their own.
    if (header.present) {
        flags = FLAG_HEADER | (header.hasStartBest ? FLAG_START_BEST : 0) | (header.hasGame ? FLAG_GAME : 0);
    }
    PutVarint(packed, flags);
    if (header.present) {
        PutText(packed, header.program);
        PutText(packed, header.date);
        PutText(packed, header.player);
        if (header.hasStartBest) {
            PutSigned(packed, header.startBestScore);
            PutSigned(packed, header.startBestHeight);
        }
        if (header.hasGame) {
            PutSigned(packed, header.game.startFrame);
            PutSigned(packed, header.game.endFrame);
            PutSigned(packed, header.game.score);
            PutSigned(packed, header.game.height);
        }
    }
    PutVarint(packed, static_cast<uint32_t>(run.events.size()));
    int32_t lastFrame = 0;
    for (const ScriptEvent& event : run.events) {
        // EventsFit has ruled out negative differences, so the cast keeps the value. Frames 10,
        // 10, 25 are written as 10, 0, 15.
        PutVarint(packed, static_cast<uint32_t>(event.frame - lastFrame));
        lastFrame = event.frame;
    }
    for (const ScriptEvent& event : run.events) {
        // Never -1 here: EventsFit has refused keys without an index.
        uint32_t index = static_cast<uint32_t>(INDEX_OF_KEY_CODE[event.virtualKey]);
        packed.push_back(static_cast<uint8_t>(index << 1 | (event.down ? 1u : 0u)));
    }
    return true;
}

// Reads straight into the caller's run, so after a false return the run may be partly filled and
// must not be used.
bool UnpackRun(std::span<const uint8_t> packed, RecordedRun& run, std::string& error)
{
    if (packed.size() > RUN_PACKING_MAX_BYTES) {
        error = "the run is larger than " + std::to_string(RUN_PACKING_MAX_BYTES >> 20) + " MiB";
        return false;
    }
    PackedReader reader(packed);
    if (!ReadHeader(reader, run.header) || !ReadEvents(reader, run.events)) {
        error = reader.Problem();
        return false;
    }
    // Leftover bytes mean the data is not exactly one run, so it is refused rather than cut.
    if (!reader.AtEnd()) {
        error = "the run has bytes after its last event";
        return false;
    }
    // The reader checks only lengths and number sizes. This applies PackRun's own header rule to
    // what was read; the events need no second pass, as ReadEvents has already held them to the
    // limits and unsigned differences cannot go back.
    if (run.header.present && !HeaderFits(run.header, error)) {
        return false;
    }
    return true;
}
