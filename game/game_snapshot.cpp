// The saved state's layout, its validation and its way into and out of the game.
#include "game/game_snapshot.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>

#include "engine/core/engine.h"
#include "game/fonts.h"
#include "game/game_state.h"

namespace {

// Turns the running game into a flat byte string and back. Saving copies the globals and the
// engine's timing and input into a StateImage and streams it through Transfer; restoring runs the
// same Transfer with a Reader, checks the image and only then overwrites the live state, so a
// refused snapshot changes nothing. Pointers travel as indices, offsets or kinds, because
// addresses differ between runs. A new field needs its place in StateImage, Capture, Transfer and
// Apply, and a changed layout needs a new version number.
constexpr uint32_t SNAPSHOT_MAGIC = 0x74736472;  // "rdst" read as little-endian bytes
// Valid compares this for equality, so bytes of another version are refused, not converted.
constexpr uint32_t SNAPSHOT_VERSION = 1;
// Stands for a null Grain pointer; pool indices start at 0, so it cannot clash with one.
constexpr int16_t NO_GRAIN = -1;

// These numbers and those of FontKind are stored in the bytes, so renumbering them changes what
// saved states mean.
enum TextTargetKind : uint8_t { TARGET_NONE = 0, TARGET_VIEW = 1, TARGET_PLAYFIELD = 2 };
enum FontKind : uint8_t { FONT_SMALL = 0, FONT_LARGE = 1 };

// A Grain with its links as pool indices. TransferGrain sends the fields one by one, so struct
// padding does not reach the bytes.
struct GrainImage {
    int16_t next;
    int16_t prev;
    int16_t fracX;
    int16_t fracY;
    int16_t velX;
    int16_t velY;
    int16_t cell;
    uint8_t code;
};

// The whole state with every pointer as an index or an offset.
struct StateImage {
    uint32_t magic;
    uint32_t version;

    int32_t lastTime;
    int32_t curTime;
    int32_t measuredFps;
    Input input;

    int32_t scalars[17];
    int16_t maxHoleWidth;
    int16_t maxHoleHeight;
    int32_t grainCount;
    int32_t rockColorIndex;
    int32_t exhaustOffsets[5];
    char textScratch[256];

    uint8_t playfield[PLAYFIELD_CELLS];
    uint8_t view[VIEW_SIZE];
    uint16_t viewPixels[VIEW_SIZE];
    // cellGrain holds at most one grain per cell and mostly none: only the
    // occupied cells are kept, in cell order.
    std::vector<int16_t> occupiedCells;
    // Runs parallel to occupiedCells: entry i is the pool index of the grain in cell
    // occupiedCells[i].
    std::vector<int16_t> occupyingGrains;
    GrainImage grains[GRAIN_POOL_SIZE];
    int16_t freeGrains;
    int16_t liveGrains;

    uint16_t cellPalette[CELL_PALETTE_SIZE];
    uint32_t gameRandomState;

    uint8_t textTargetKind;
    int32_t textTargetOffset;
    int32_t textX;
    int32_t textY;
    uint8_t textColor;
    uint8_t textBackground;
    uint8_t textTransparent;
    int32_t glyphWidth;
    int32_t glyphHeight;
    uint8_t font;
};

// The int32_t game variables in one fixed order, gameMode first.
int32_t* const SCALARS[] = {
    &gameMode, &controls,  &shipX,      &shipY,       &shipVX,    &shipVY,
    &shipAngle, &crashCode, &topRow,    &shownTopRow, &stepCount, &timeLeft,
    &score,     &climbHeight, &shownScore, &highScore, &highScoreHeight,
};
// A variable added on one side only stops the build here. Swapping two entries does not, though it
// changes the meaning of saved bytes.
static_assert(std::size(SCALARS) == sizeof(StateImage::scalars) / sizeof(int32_t));

// Little-endian bytes, the same on every platform the state may move to.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out(out) {}

    // make_unsigned_t does not accept bool or floating-point types, so such a field must be
    // converted to an integer first.
    template <typename T>
    void Value(const T& value)
    {
        using U = std::make_unsigned_t<T>;
        // Going through unsigned gives negative values a fixed pattern: an int16_t of -1 goes out
        // as FF FF.
        U bits = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i) {
            out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
    }
    template <typename T, size_t N>
    void Array(const T (&values)[N])
    {
        // Single bytes have no byte order, so the array is copied in one piece.
        if constexpr (sizeof(T) == 1) {
            const auto* first = reinterpret_cast<const uint8_t*>(values);
            out.insert(out.end(), first, first + N);
        } else {
            for (const T& value : values) {
                Value(value);
            }
        }
    }
    // Stored as 32 bits because the width of size_t differs between platforms.
    void Count(size_t count) { Value(static_cast<int32_t>(count)); }
    // Writes the elements alone; Transfer sends the length beforehand through Count, once for both
    // lists.
    template <typename T>
    void List(const std::vector<T>& values)
    {
        for (const T& value : values) {
            Value(value);
        }
    }

private:
    std::vector<uint8_t>& out;
};

// Reads what Writer wrote; a read past the end marks the bytes as bad.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    template <typename T>
    void Value(T& value)
    {
        using U = std::make_unsigned_t<T>;
        // position never passes the end, so the subtraction cannot wrap. After a short read a
        // smaller field may still be read, but bad stays set and Good reports the failure.
        if (bytes.size() - position < sizeof(T)) {
            bad = true;
            value = T{};
            return;
        }
        U bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            // For a uint16_t the bytes 2C 01 give 0x2C, then 0x2C | 0x0100 = 300. The casts bring
            // the promoted result back to the field's width.
            bits = static_cast<U>(bits | static_cast<U>(static_cast<U>(bytes[position + i]) << (8 * i)));
        }
        position += sizeof(T);
        value = static_cast<T>(bits);
    }
    template <typename T, size_t N>
    void Array(T (&values)[N])
    {
        if constexpr (sizeof(T) == 1) {
            // All or nothing: an array that does not fit leaves both values and position
            // untouched.
            if (bytes.size() - position < N) {
                bad = true;
                return;
            }
            std::memcpy(values, bytes.data() + position, N);
            position += N;
        } else {
            for (T& value : values) {
                Value(value);
            }
        }
    }
    void Count(size_t& count)
    {
        int32_t stored = 0;
        Value(stored);
        // The count sizes two vectors in Transfer, so it is bounded before anything is allocated;
        // one grain per cell makes PLAYFIELD_CELLS the ceiling. A bad count becomes 0 and the
        // remaining reads go on with empty lists.
        if (stored < 0 || stored > PLAYFIELD_CELLS) {
            bad = true;
            stored = 0;
        }
        count = static_cast<size_t>(stored);
    }
    template <typename T>
    void List(std::vector<T>& values)
    {
        for (T& value : values) {
            Value(value);
        }
    }
    // Bytes left over are refused just like missing ones.
    bool Good() const { return !bad && position == bytes.size(); }

private:
    std::span<const uint8_t> bytes;
    size_t position = 0;
    bool bad = false;
};

template <typename Io>
void TransferGrain(Io& io, GrainImage& grain)
{
    io.Value(grain.next);
    io.Value(grain.prev);
    io.Value(grain.fracX);
    io.Value(grain.fracY);
    io.Value(grain.velX);
    io.Value(grain.velY);
    io.Value(grain.cell);
    io.Value(grain.code);
}

// The one list of the layout, read and written alike. A count precedes the
// occupied cells; the lists are sized from it before a read fills them.
template <typename Io>
void Transfer(Io& io, StateImage& image)
{
    // The order of these calls is the byte format itself; moving one makes older snapshots read
    // wrongly unless the version changes too.
    io.Value(image.magic);
    io.Value(image.version);
    io.Value(image.lastTime);
    io.Value(image.curTime);
    io.Value(image.measuredFps);
    io.Array(image.input.keyState);
    io.Array(image.input.keyRepeat);
    io.Value(image.input.anyKeyDown);
    io.Array(image.input.buttonState);
    io.Value(image.input.mouseX);
    io.Value(image.input.mouseY);

    io.Array(image.scalars);
    io.Value(image.maxHoleWidth);
    io.Value(image.maxHoleHeight);
    io.Value(image.grainCount);
    io.Value(image.rockColorIndex);
    io.Array(image.exhaustOffsets);
    io.Array(image.textScratch);

    io.Array(image.playfield);
    io.Array(image.view);
    io.Array(image.viewPixels);
    // On saving this is the real size and the resizes change nothing. On loading it starts at 0,
    // Count replaces it, and the resizes make the room that List fills.
    size_t occupied = image.occupiedCells.size();
    io.Count(occupied);
    image.occupiedCells.resize(occupied);
    image.occupyingGrains.resize(occupied);
    io.List(image.occupiedCells);
    io.List(image.occupyingGrains);
    for (GrainImage& grain : image.grains) {
        TransferGrain(io, grain);
    }
    io.Value(image.freeGrains);
    io.Value(image.liveGrains);

    io.Array(image.cellPalette);
    io.Value(image.gameRandomState);

    io.Value(image.textTargetKind);
    io.Value(image.textTargetOffset);
    io.Value(image.textX);
    io.Value(image.textY);
    io.Value(image.textColor);
    io.Value(image.textBackground);
    io.Value(image.textTransparent);
    io.Value(image.glyphWidth);
    io.Value(image.glyphHeight);
    io.Value(image.font);
}

int16_t GrainIndex(const Grain* grain)
{
    // The pointer difference is an index only within one array, so grain must be null or point
    // into grainPool.
    return grain ? static_cast<int16_t>(grain - grainPool) : NO_GRAIN;
}

Grain* GrainAt(int16_t index)
{
    // Indexes without a check, so Apply may call it only after GrainsHoldTogether has accepted the
    // image.
    return index == NO_GRAIN ? nullptr : &grainPool[index];
}

bool IsGrainIndex(int16_t index)
{
    return index == NO_GRAIN || (index >= 0 && index < GRAIN_POOL_SIZE);
}

void CaptureText(StateImage& image)
{
    // A target that is neither null nor inside the view is taken to lie in the playfield, so text
    // drawn into a third buffer would need a kind of its own.
    if (textTarget == nullptr) {
        image.textTargetKind = TARGET_NONE;
        image.textTargetOffset = 0;
    } else if (textTarget >= std::begin(view) && textTarget < std::end(view)) {
        image.textTargetKind = TARGET_VIEW;
        image.textTargetOffset = static_cast<int32_t>(textTarget - view);
    } else {
        image.textTargetKind = TARGET_PLAYFIELD;
        image.textTargetOffset = static_cast<int32_t>(textTarget - playfield);
    }
    image.textX = textX;
    image.textY = textY;
    image.textColor = textColor;
    image.textBackground = textBackground;
    image.textTransparent = textTransparent;
    image.glyphWidth = glyphWidth;
    image.glyphHeight = glyphHeight;
    // Any pointer other than the large font's is saved as the small font, null included.
    image.font = fontImage == LargeFont.data() ? FONT_LARGE : FONT_SMALL;
}

void Capture(const Engine& engine, StateImage& image)
{
    image.magic = SNAPSHOT_MAGIC;
    image.version = SNAPSHOT_VERSION;
    image.lastTime = engine.lastTime;
    image.curTime = engine.curTime;
    image.measuredFps = engine.measuredFps;
    image.input = *engine.input;

    std::transform(std::begin(SCALARS), std::end(SCALARS), image.scalars, [](const int32_t* v) { return *v; });
    image.maxHoleWidth = maxHoleWidth;
    image.maxHoleHeight = maxHoleHeight;
    image.grainCount = grainCount;
    image.rockColorIndex = rockColorIndex;
    std::copy(std::begin(exhaustOffsets), std::end(exhaustOffsets), image.exhaustOffsets);
    std::copy(std::begin(textScratch), std::end(textScratch), image.textScratch);

    std::copy(std::begin(playfield), std::end(playfield), image.playfield);
    std::copy(std::begin(view), std::end(view), image.view);
    std::transform(std::begin(viewPixels), std::end(viewPixels), image.viewPixels,
                   [](Rgb565 pixel) { return pixel.value; });
    // Cells are visited in rising order, which GrainsHoldTogether demands when the state comes
    // back.
    for (int32_t cell = 0; cell < PLAYFIELD_CELLS; ++cell) {
        if (cellGrain[cell] != nullptr) {
            // The cast keeps the cell number only while PLAYFIELD_CELLS is at most 32768.
            image.occupiedCells.push_back(static_cast<int16_t>(cell));
            image.occupyingGrains.push_back(GrainIndex(cellGrain[cell]));
        }
    }
    // Free records are saved too, because the free list runs through the same next links.
    for (int32_t i = 0; i < GRAIN_POOL_SIZE; ++i) {
        const Grain& grain = grainPool[i];
        image.grains[i] = GrainImage{GrainIndex(grain.next), GrainIndex(grain.prev), grain.fracX, grain.fracY,
                                     grain.velX,             grain.velY,             grain.cell,  grain.code};
    }
    image.freeGrains = GrainIndex(freeGrains);
    image.liveGrains = GrainIndex(liveGrains);

    std::copy(std::begin(cellPalette), std::end(cellPalette), image.cellPalette);
    image.gameRandomState = gameRandomState;
    CaptureText(image);
}

// Walks a list from head through next, marking each record; false when it
// leaves the pool or meets a record already marked (a loop or a shared tail).
// Before the title first fills the pool both lists are empty.
bool MarkList(const StateImage& image, int16_t head, std::vector<bool>& marked, int32_t& length)
{
    length = 0;
    for (int16_t index = head; index != NO_GRAIN; index = image.grains[index].next) {
        // Each pass marks a new record, so the walk ends within GRAIN_POOL_SIZE steps. With links
        // 3, 7, 3 it marks 3 and 7, finds 3 marked and returns false.
        if (!IsGrainIndex(index) || marked[static_cast<size_t>(index)]) {
            return false;
        }
        marked[static_cast<size_t>(index)] = true;
        ++length;
    }
    return true;
}

bool GrainsHoldTogether(const StateImage& image)
{
    // Records outside both lists are checked as well, since Apply turns the links of the whole
    // pool into pointers.
    for (const GrainImage& grain : image.grains) {
        if (!IsGrainIndex(grain.next) || !IsGrainIndex(grain.prev) || grain.cell < 0 ||
            grain.cell >= PLAYFIELD_CELLS) {
            return false;
        }
    }
    if (!IsGrainIndex(image.freeGrains) || !IsGrainIndex(image.liveGrains)) {
        return false;
    }
    // Both walks share one table, so a record that is live and free at once is caught by the
    // second walk.
    std::vector<bool> marked(GRAIN_POOL_SIZE, false);
    int32_t live = 0;
    int32_t free = 0;
    if (!MarkList(image, image.liveGrains, marked, live) || !MarkList(image, image.freeGrains, marked, free)) {
        return false;
    }
    // The free length is not compared with anything, because a pool not yet filled has records in
    // neither list.
    if (live != image.grainCount) {
        return false;
    }
    int32_t previousCell = -1;
    for (size_t i = 0; i < image.occupiedCells.size(); ++i) {
        const int16_t cell = image.occupiedCells[i];
        const int16_t grain = image.occupyingGrains[i];
        // Starting from -1 lets cell 0 come first, and the strict rise rules out negative and
        // repeated cells: 5 followed by 5 fails. NO_GRAIN is refused here because a listed cell
        // must hold a grain.
        if (cell <= previousCell || cell >= PLAYFIELD_CELLS || grain < 0 || grain >= GRAIN_POOL_SIZE) {
            return false;
        }
        previousCell = cell;
    }
    return true;
}

bool TextHoldsTogether(const StateImage& image)
{
    switch (image.textTargetKind) {
    case TARGET_NONE:
        break;
    case TARGET_VIEW:
        // DecorateTitle sets the target either to the first cell of the view or to the start of a
        // playfield row, and these are the positions accepted here.
        if (image.textTargetOffset != 0) {
            return false;
        }
        break;
    case TARGET_PLAYFIELD:
        if (image.textTargetOffset < 0 || image.textTargetOffset >= PLAYFIELD_CELLS ||
            image.textTargetOffset % PLAYFIELD_WIDTH != 0) {
            return false;
        }
        break;
    default:
        return false;
    }
    // ApplyText would turn an unknown value into the small font without notice, so it is refused
    // here.
    return image.font == FONT_SMALL || image.font == FONT_LARGE;
}

// The values that select a table entry or a branch of the step; the rest are
// taken as saved.
bool Valid(const StateImage& image)
{
    const int32_t mode = image.scalars[0];
    // The range test relies on MODE_TITLE_INIT being the lowest mode and MODE_PAUSED the highest.
    // rockColorIndex is bounded because LayBarrier uses it to pick a cellPalette entry.
    return image.magic == SNAPSHOT_MAGIC && image.version == SNAPSHOT_VERSION && mode >= MODE_TITLE_INIT &&
           mode <= MODE_PAUSED && image.rockColorIndex >= 0 && image.rockColorIndex <= ROCK_CYCLE_LAST_INDEX;
}

void ApplyText(const StateImage& image)
{
    switch (image.textTargetKind) {
    case TARGET_VIEW:
        textTarget = view + image.textTargetOffset;
        break;
    case TARGET_PLAYFIELD:
        textTarget = playfield + image.textTargetOffset;
        break;
    default:
        textTarget = nullptr;
        break;
    }
    textX = image.textX;
    textY = image.textY;
    textColor = image.textColor;
    textBackground = image.textBackground;
    textTransparent = image.textTransparent;
    glyphWidth = image.glyphWidth;
    glyphHeight = image.glyphHeight;
    fontImage = image.font == FONT_LARGE ? LargeFont.data() : SmallFont.data();
}

void Apply(const StateImage& image, Engine& engine)
{
    engine.lastTime = image.lastTime;
    engine.curTime = image.curTime;
    engine.measuredFps = image.measuredFps;
    *engine.input = image.input;

    for (size_t i = 0; i < std::size(SCALARS); ++i) {
        *SCALARS[i] = image.scalars[i];
    }
    maxHoleWidth = image.maxHoleWidth;
    maxHoleHeight = image.maxHoleHeight;
    grainCount = image.grainCount;
    rockColorIndex = image.rockColorIndex;
    std::copy(std::begin(image.exhaustOffsets), std::end(image.exhaustOffsets), exhaustOffsets);
    std::copy(std::begin(image.textScratch), std::end(image.textScratch), textScratch);

    std::copy(std::begin(image.playfield), std::end(image.playfield), playfield);
    std::copy(std::begin(image.view), std::end(image.view), view);
    std::transform(std::begin(image.viewPixels), std::end(image.viewPixels), viewPixels,
                   [](uint16_t bits) { return Rgb565(bits); });
    // The image lists occupied cells only, so pointers left from the game being replaced must be
    // cleared first.
    std::fill(std::begin(cellGrain), std::end(cellGrain), nullptr);
    for (size_t i = 0; i < image.occupiedCells.size(); ++i) {
        cellGrain[image.occupiedCells[i]] = GrainAt(image.occupyingGrains[i]);
    }
    for (int32_t i = 0; i < GRAIN_POOL_SIZE; ++i) {
        const GrainImage& grain = image.grains[i];
        // A link may name a record that this loop has not filled yet; that works because the
        // pool's addresses are fixed.
        grainPool[i] = Grain{GrainAt(grain.next), GrainAt(grain.prev), grain.fracX, grain.fracY,
                             grain.velX,          grain.velY,          grain.cell,  grain.code};
    }
    freeGrains = GrainAt(image.freeGrains);
    liveGrains = GrainAt(image.liveGrains);

    std::copy(std::begin(image.cellPalette), std::end(image.cellPalette), cellPalette);
    gameRandomState = image.gameRandomState;
    ApplyText(image);
}

}  // namespace

std::vector<uint8_t> SaveGameSnapshot(const Engine& engine)
{
    // The image embeds the playfield, view and pixel arrays whole, so it goes on the heap and not
    // on the stack.
    auto image = std::make_unique<StateImage>();
    Capture(engine, *image);
    std::vector<uint8_t> bytes;
    Writer writer(bytes);
    Transfer(writer, *image);
    return bytes;
}

bool RestoreGameSnapshot(std::span<const uint8_t> bytes, Engine& engine)
{
    // make_unique zeroes the image, so an array skipped by a short read holds zeros and not stray
    // memory.
    auto image = std::make_unique<StateImage>();
    Reader reader(bytes);
    Transfer(reader, *image);
    // Good is asked first because a short read leaves zeros, which the later checks could take for
    // real indices.
    if (!reader.Good() || !Valid(*image) || !GrainsHoldTogether(*image) || !TextHoldsTogether(*image)) {
        return false;
    }
    Apply(*image, engine);
    return true;
}
