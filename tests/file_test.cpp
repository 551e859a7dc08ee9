// File streams and the data-file calls on real files in a scratch directory.
#include "engine/runtime/file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/os_file.h"
#include "tests/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// One row drives one full pass: open, read 3 bytes, write 2, close, then compare what is on disk.
// The read and write counts together show which direction the mode allows.
struct ModeCase {
    const char* mode;
    bool exists;          // "abc" is there before the open
    bool opens;
    uint32_t bytesRead;   // FileRead of 3 bytes right after the open
    uint32_t bytesWritten;  // then FileWrite of "XY"
    const char* after;    // the file's bytes after close; null: no file
};

TEST(File, ModeTable)
{
    // An empty mode reads like "rb". "r+" and "a+" only write, despite the plus. The "a" modes
    // need an existing file, while "wb+" creates one. An unknown letter is refused before the file
    // is touched: "wq" leaves "abc" whole and "wx" creates nothing.
    const ModeCase cases[] = {
        {"rb", true, true, 3, 0, "abc"},     {"", true, true, 3, 0, "abc"},
        {"rt", true, true, 3, 0, "abc"},     {"r+", true, true, 0, 2, "XYc"},
        {"w", true, true, 0, 2, "XY"},       {"wb+", false, true, 0, 2, "XY"},
        {"a", true, true, 0, 2, "abcXY"},    {"a+", true, true, 0, 2, "abcXY"},
        {"a", false, false, 0, 0, nullptr},  {"rb", false, false, 0, 0, nullptr},
        {"rx", true, false, 0, 0, "abc"},    {"wx", false, false, 0, 0, nullptr},
        {"wq", true, false, 0, 0, "abc"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string("mode \"") + c.mode + "\", file " +
                     (c.exists ? "there" : "missing"));
        TempDirectory dir;
        if (c.exists) dir.Write("f.bin", "abc");
        File* file = FileOpen(dir.Path("f.bin").c_str(), c.mode);
        ASSERT_EQ(file != nullptr, c.opens);
        if (file != nullptr) {
            char buffer[3] = {};
            // On a writing stream this read returns 0 and must not move the position: with "r+"
            // the write that follows still lands at offset 0 and gives "XYc".
            EXPECT_EQ(FileRead(buffer, 3, file), c.bytesRead);
            EXPECT_EQ(FileWrite("XY", 2, file), c.bytesWritten);
            EXPECT_EQ(FileClose(file), 0);
        }
        ASSERT_EQ(dir.Exists("f.bin"), c.after != nullptr);
        if (c.after != nullptr) {
            EXPECT_EQ(dir.Read("f.bin"), c.after);
        }
    }
}

TEST(File, SecondOpenOfAnOpenFileFails)
{
    TempDirectory dir;
    dir.Write("f.bin", "abc");
    const std::string path = dir.Path("f.bin");
    File* first = FileOpen(path.c_str(), "rb");
    ASSERT_NE(first, nullptr);
    // "w" is in the list because a refused open must fail before it truncates; the last check of
    // this test looks for that.
    for (const char* mode : {"rb", "w", "a"}) {
        EXPECT_EQ(FileOpen(path.c_str(), mode), nullptr) << mode;
    }
    EXPECT_EQ(FileRemove(path.c_str()), -1);
    EXPECT_EQ(FileRename(path.c_str(), dir.Path("g.bin").c_str()), -1);

    // This succeeds on a path that a second FileOpen could not get, so the old stream has to let
    // go of the file before the new open. From here on only the returned stream is used.
    File* reopened = FileReopen(path.c_str(), "r+", first);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(FileClose(reopened), 0);
    // Read once no stream holds the file: on Windows the share mode keeps
    // every other reader out too.
    EXPECT_EQ(dir.Read("f.bin"), "abc");  // the refused "w" truncated nothing
}

TEST(File, OpenClearsTheReadOnlyMark)
{
    TempDirectory dir;
    dir.Write("f.bin", "abc");
    // With no write permission left, a plain open for writing would normally be refused.
    fs::permissions(dir.SystemPath("f.bin"), fs::perms::owner_read);
    File* file = FileOpen(dir.Path("f.bin").c_str(), "r+");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FileWrite("X", 1, file), 1u);
    FileClose(file);
    EXPECT_EQ(dir.Read("f.bin"), "Xbc");
    // The mark is removed for good, not just while the stream is open. FileRemove differs: it
    // refuses a read-only file.
    const fs::perms permissions = fs::status(dir.SystemPath("f.bin")).permissions();
    EXPECT_NE(permissions & fs::perms::owner_write, fs::perms::none);
}

TEST(File, PathLengthLimit)
{
    TempDirectory dir;
    const std::string prefix = dir.Path("");
    // Keeps the subtraction below from wrapping and leaves room for a name of some length.
    ASSERT_LT(prefix.size(), 200u);
    const std::string longest = prefix + std::string(FILE_PATH_MAX_LENGTH - prefix.size(), 'n');
    const std::string tooLong = longest + "n";

    File* file = FileOpen(longest.c_str(), "wb+");
    ASSERT_NE(file, nullptr);
    FileClose(file);
    EXPECT_EQ(FileOpen(tooLong.c_str(), "wb+"), nullptr);
    EXPECT_EQ(DataFileOpen(tooLong.c_str()), nullptr);
    // The path one character too long must fail without creating the file.
    EXPECT_FALSE(dir.Exists(std::string(tooLong.size() - prefix.size(), 'n')));
}

TEST(File, AtEndKeepsThePosition)
{
    TempDirectory dir;
    dir.Write("empty", "");
    dir.Write("five", "12345");
    File* empty = FileOpen(dir.Path("empty").c_str(), "rb");
    ASSERT_NE(empty, nullptr);
    // True straight after the open, before any read. The C library's feof would report the end
    // only after a read had run into it.
    EXPECT_EQ(FileAtEnd(empty), 1);
    FileClose(empty);

    File* file = FileOpen(dir.Path("five").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char buffer[5];
    FileRead(buffer, 2, file);
    EXPECT_EQ(FileAtEnd(file), 0);
    EXPECT_EQ(FileTell(file), 2);
    // Asks for 5 bytes with 3 left, so the position stops at 5 and does not go to 7.
    FileRead(buffer, 5, file);
    EXPECT_EQ(FileAtEnd(file), 1);
    EXPECT_EQ(FileTell(file), 5);
    FileClose(file);
}

TEST(File, CharactersAndTexts)
{
    TempDirectory dir;
    File* out = FileOpen(dir.Path("t").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_NE(FilePutChar('A', out), 0);
    EXPECT_NE(FilePutString("bc", out), 0);
    // Writing an empty text moves no bytes yet still reports success, so the result is a success
    // flag and not a length.
    EXPECT_NE(FilePutString("", out), 0);
    EXPECT_NE(FilePutChar(static_cast<char>(0xFF), out), 0);
    FileClose(out);
    EXPECT_EQ(dir.Read("t"), "Abc\xFF");

    File* in = FileOpen(dir.Path("t").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(FilePutChar('x', in), 0);  // a reading stream cannot write
    EXPECT_EQ(FilePutString("x", in), 0);
    EXPECT_EQ(FileGetChar(in), 'A');
    char block[4] = {'-', '-', '-', '-'};
    // Reads exactly 2 bytes and adds no terminator, which is why the last two dashes survive.
    EXPECT_EQ(FileReadBlock(block, 2, in), block);
    EXPECT_EQ(std::string(block, 4), "bc--");
    EXPECT_EQ(static_cast<uint8_t>(FileGetChar(in)), 0xFF);  // the byte 0xFF
    // The same value as the real byte before it. A caller that reads binary data has to ask
    // FileAtEnd to tell the two apart.
    EXPECT_EQ(static_cast<uint8_t>(FileGetChar(in)), 0xFF);  // the end of the file
    FileClose(in);
}

TEST(File, Positioning)
{
    TempDirectory dir;
    dir.Write("f", "0123456789");
    File* file = FileOpen(dir.Path("f").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FileSize(file), 10u);
    struct Move {
        int32_t offset, origin, positionAfter;
    };
    // The rows share one stream, so each starts where the one before ended: 4, then 4 + 3 = 7,
    // then 10 - 2 = 8. Next 8 - 9 = -1 is refused and stays at 8, and 10 + 5 = 15 shows that a
    // position past the end is allowed.
    const Move moves[] = {{4, FILE_SEEK_SET, 4}, {3, FILE_SEEK_CUR, 7}, {-2, FILE_SEEK_END, 8},
                          {-9, FILE_SEEK_CUR, 8},  // before the start: refused, position kept
                          {5, FILE_SEEK_END, 15}};
    for (const Move& m : moves) {
        // The result is 0 even for the refused move, so only FileTell reveals whether the position
        // changed.
        EXPECT_EQ(FileSeek(file, m.offset, m.origin), 0);
        EXPECT_EQ(FileTell(file), m.positionAfter) << m.offset << " from " << m.origin;
    }
    EXPECT_EQ(FileRewind(file), 0);
    EXPECT_EQ(FileGetChar(file), '0');
    const int32_t six = 6;
    int32_t position = 0;
    EXPECT_EQ(FileSetPos(file, &six), 0);
    EXPECT_EQ(FileGetPos(file, &position), 0);
    EXPECT_EQ(position, 6);
    // Asking for the size must not disturb the position, which the next line finds still at 6.
    EXPECT_EQ(FileSize(file), 10u);
    EXPECT_EQ(FileTell(file), 6);
    EXPECT_EQ(FileFlush(file), 0);
    FileClose(file);
}

TEST(File, ItemsCountBytes)
{
    TempDirectory dir;
    File* out = FileOpen(dir.Path("f").c_str(), "w");
    ASSERT_NE(out, nullptr);
    const char bytes[] = "0123456789";
    // The result is in bytes, 2 * 5 = 10, where fwrite would return the 5 items.
    EXPECT_EQ(FileWriteItems(bytes, 2, 5, out), 10u);
    // In 32 bits this product wraps to 0. The source array has only 11 bytes, so any attempt at
    // the full amount would read far outside it.
    EXPECT_EQ(FileWriteItems(bytes, 0x10000, 0x10000, out), 0u);  // 2^32 bytes: nothing
    FileClose(out);

    File* in = FileOpen(dir.Path("f").c_str(), "r");
    ASSERT_NE(in, nullptr);
    char buffer[12] = {};
    // Asks for 4 * 3 = 12 bytes and gets the 10 there are, so a partly filled last item counts
    // too. The two untouched zero bytes end the string compared below.
    EXPECT_EQ(FileReadItems(buffer, 4, 3, in), 10u);
    EXPECT_EQ(std::string(buffer), "0123456789");
    FileClose(in);
}

TEST(File, DataFileCalls)
{
    TempDirectory dir;
    dir.Write("data", "0123456789");
    EXPECT_EQ(DataFileOpen(dir.Path("missing").c_str()), nullptr);
    File* file = DataFileOpen(dir.Path("data").c_str());
    ASSERT_NE(file, nullptr);
    char buffer[16];
    // The filler makes visible which bytes each read below has stored.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(DataFileRead(file, buffer, 5, 1), 0);
    // Besides giving the size, this call rewinds: the position was 5 after the read and is 0
    // afterwards. The next read therefore starts at "0".
    EXPECT_EQ(DataFileSize(file), 10);
    EXPECT_EQ(FileTell(file), 0);
    EXPECT_EQ(DataFileRead(file, buffer, 4, 2), 0);
    // A short read fails as a whole but still stores what it got. The buffer held "01234567", and
    // the last two bytes of the file replace its start, giving "89234567".
    EXPECT_EQ(DataFileRead(file, buffer, 4, 1), -1);  // only 2 bytes left
    EXPECT_EQ(std::string(buffer, 16), "89234567########");
    // The product needs more than 32 bits and must be refused, not wrapped to a read of 0 bytes
    // that would succeed like the next one.
    EXPECT_EQ(DataFileRead(file, buffer, 0x10000, 0x10000), -1);
    EXPECT_EQ(DataFileRead(file, buffer, 4, 0), 0);
    DataFileClose(file);
}

// Every system read and write moves at most 3 bytes while it lives, as a read
// past 2 GiB or a pipe moves less than asked.
class TransferCap {
public:
    TransferCap() { OsFileSetTransferCap(3); }
    // A cap of 0 lifts the limit. Doing it in the destructor also covers a failed ASSERT, which
    // returns from the test early and would otherwise leave the cap on for later tests.
    ~TransferCap() { OsFileSetTransferCap(0); }
    // A copy would lift the cap when it was destroyed, while the first object still counted on it.
    TransferCap(const TransferCap&) = delete;
    TransferCap& operator=(const TransferCap&) = delete;
};

TEST(File, ReadsAndWritesFinishWhatTheSystemCutsShort)
{
    TempDirectory dir;
    const TransferCap cap;
    File* out = FileOpen(dir.Path("f").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // With the cap this takes transfers of 3, 3, 3 and 1 bytes, and the result must be their sum
    // and not the 3 of the first.
    EXPECT_EQ(FileWrite("0123456789", 10, out), 10u);
    EXPECT_EQ(FileWriteItems("abcdef", 2, 3, out), 6u);
    EXPECT_EQ(FilePutString("XYZW", out), 1);
    FileClose(out);
    EXPECT_EQ(dir.Read("f"), "0123456789abcdefXYZW");

    File* in = DataFileOpen(dir.Path("f").c_str());
    ASSERT_NE(in, nullptr);
    char buffer[21] = {};
    EXPECT_EQ(FileRead(buffer, 10, in), 10u);
    EXPECT_EQ(DataFileRead(in, buffer + 10, 5, 2), 0);
    EXPECT_EQ(std::string(buffer), "0123456789abcdefXYZW");
    // The end of the file still ends a read early.
    FileRewind(in);
    // Asks for one byte more than the file has. The repeated reads have to stop when the system
    // delivers nothing, or this call would never return.
    EXPECT_EQ(FileRead(buffer, 21, in), 20u);
    DataFileClose(in);
}

// Sizes from 2 GiB up do not fit the data-file calls' signed 32-bit count: they
// are refused as too large, never wrapped into a small or negative size.
TEST(File, LargeFileSizesAreNotWrapped)
{
    // Each row gives one true size and what the two narrower calls make of it. FileSize keeps just
    // the low 32 bits, so 4 GiB + 10 looks like a file of 10 bytes; FileSize64 is the call that
    // tells them apart.
    struct Case {
        uint64_t size;
        int32_t dataFileSize;
        uint32_t lowBits;  // FileSize
    };
    const uint64_t GiB = uint64_t{1} << 30;
    const Case cases[] = {
        {2 * GiB - 1, INT32_MAX, 0x7FFFFFFF},
        {2 * GiB, DATA_FILE_TOO_LARGE, 0x80000000},
        {3 * GiB, DATA_FILE_TOO_LARGE, 0xC0000000},
        {4 * GiB, DATA_FILE_TOO_LARGE, 0},
        {4 * GiB + 10, DATA_FILE_TOO_LARGE, 10},
    };
    TempDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        dir.WriteHollow("big", c.size);
        File* file = DataFileOpen(dir.Path("big").c_str());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(FileSize64(file), c.size);
        EXPECT_EQ(FileSize(file), c.lowBits);
        // Moves off the start so that the rewind in DataFileSize can be seen, also for the sizes
        // it refuses.
        FileSeek(file, 5, FILE_SEEK_SET);
        EXPECT_EQ(DataFileSize(file), c.dataFileSize);
        EXPECT_EQ(FileTell(file), 0);
        // A seek whose position needs more than 32 bits fails and stays put.
        FileSeek(file, 0, FILE_SEEK_END);
        // From 2 GiB up to just under 4 GiB the position comes back as a negative number with the
        // same bits: 3 GiB reads as -1073741824. From 4 GiB on the result is 0, where DataFileSize
        // left the stream.
        EXPECT_EQ(FileTell(file), c.size < 4 * GiB ? static_cast<int32_t>(c.size) : 0);
        DataFileClose(file);
    }
}

TEST(File, RenameAndRemove)
{
    TempDirectory dir;
    dir.Write("a", "A");
    dir.Write("b", "B");
    // A rename never replaces an existing target. Both files stay, so the next rename can still
    // use "a".
    EXPECT_EQ(FileRename(dir.Path("a").c_str(), dir.Path("b").c_str()), -1);
    EXPECT_EQ(dir.Read("b"), "B");
    EXPECT_EQ(FileRename(dir.Path("a").c_str(), dir.Path("c").c_str()), 0);
    EXPECT_FALSE(dir.Exists("a"));
    EXPECT_EQ(dir.Read("c"), "A");
    EXPECT_EQ(FileRename(dir.Path("a").c_str(), dir.Path("d").c_str()), -1);

    EXPECT_EQ(FileRemove(dir.Path("c").c_str()), 0);
    EXPECT_FALSE(dir.Exists("c"));
    EXPECT_EQ(FileRemove(dir.Path("c").c_str()), -1);
    fs::permissions(dir.SystemPath("b"), fs::perms::owner_read);  // read-only: kept
    // On POSIX systems a file's own permissions do not stop its removal, so the refusal has to
    // come from FileRemove itself.
    EXPECT_EQ(FileRemove(dir.Path("b").c_str()), -1);
    EXPECT_TRUE(dir.Exists("b"));
}

// The wide form of the scratch entry's engine path (the scratch root is ASCII).
std::u16string WidePath(const TempDirectory& dir, const std::u16string& name)
{
    // Widening unit by unit is right for ASCII only; other characters would need decoding.
    const std::string root = dir.Path("");
    return std::u16string(root.begin(), root.end()) + name;
}

TEST(File, WideTwins)
{
    TempDirectory dir;
    const std::u16string path = WidePath(dir, u"\u00E9t\u00E9.txt");
    EXPECT_EQ(FileOpenWide(path.c_str(), u"rx"), nullptr);
    File* out = FileOpenWide(path.c_str(), u"wb+");
    ASSERT_NE(out, nullptr);
    // The count is in bytes: two UTF-16 units make 4, and no terminator is written.
    EXPECT_EQ(FilePutStringWide(u"h\u00E9", out), 4u);
    EXPECT_EQ(FilePutCharWide(u'\u20AC', out), u'\u20AC');
    FilePutChar('!', out);
    FileClose(out);
    ASSERT_TRUE(dir.Exists("\xC3\xA9t\xC3\xA9.txt"));  // the UTF-8 name
    // The length is given because the text holds zero bytes. The 7 bytes are 4 for the string, 2
    // for the euro sign, low byte first, and 1 for the narrow "!".
    EXPECT_EQ(dir.Read("\xC3\xA9t\xC3\xA9.txt"), std::string("h\0\xE9\0\xAC\x20!", 7));

    File* in = FileOpenWide(path.c_str(), u"");
    ASSERT_NE(in, nullptr);
    char16_t block[2] = {};
    // The size is in bytes here too, so 4 fills both units of the block.
    EXPECT_EQ(FileReadBlockWide(block, 4, in), block);
    EXPECT_EQ(std::u16string(block, 2), u"h\u00E9");
    EXPECT_EQ(FileGetCharWide(in), u'\u20AC');
    // Half a character is not returned as one; the lone "!" byte gives the same answer as no
    // character.
    EXPECT_EQ(FileGetCharWide(in), FILE_NO_CHAR_WIDE);  // one byte left
    in = FileReopenWide(path.c_str(), u"a", in);
    ASSERT_NE(in, nullptr);
    // An appending stream starts at the end of the 7 bytes, wherever the earlier reading had
    // stopped.
    EXPECT_EQ(FileTell(in), 7);
    FileClose(in);

    const std::u16string moved = WidePath(dir, u"moved");
    dir.Write("taken", "");
    EXPECT_EQ(FileRenameWide(path.c_str(), WidePath(dir, u"taken").c_str()), -1);
    EXPECT_EQ(FileRenameWide(path.c_str(), moved.c_str()), 0);
    EXPECT_EQ(FileRemoveWide(moved.c_str()), 0);
    EXPECT_EQ(FileRemoveWide(moved.c_str()), -1);
    EXPECT_FALSE(dir.Exists("moved"));
}

TEST(File, WidePathsWithoutAnExactNarrowFormFail)
{
    TempDirectory dir;
    // A decoy: if a path were converted with "?" in place of what cannot be expressed, the calls
    // below would truncate or delete this file.
    dir.Write("?", "kept");  // what a lossy conversion of the lone surrogate would name
    const bool guarded = dir.Exists("?");  // Windows allows no '?' in a name
    // The second path below depends on this. With a prefix of p characters it needs p + 180 narrow
    // bytes and has room for 2 * (p + 60), which is too little only while p is under 60. For p =
    // 40 that is 220 against 200, and still below the 255 limit, so the length check is not what
    // refuses it.
    ASSERT_LT(dir.Path("").size(), 60u);
    const std::u16string paths[] = {
        WidePath(dir, u"\xD800"),  // a lone surrogate
        // Three narrow bytes per unit: more than the conversion's room of two per unit.
        WidePath(dir, std::u16string(60, u'\u8A9E')),
        WidePath(dir, std::u16string(FILE_PATH_MAX_LENGTH, u'n')),  // over 255 characters
    };
    for (const std::u16string& path : paths) {
        EXPECT_EQ(FileOpenWide(path.c_str(), u"wb+"), nullptr) << path.size() << " units";
        EXPECT_EQ(FileRemoveWide(path.c_str()), -1);
    }
    // Counting the entries also catches a file created under some mangled name that the test could
    // not predict.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Root()), fs::directory_iterator()), guarded ? 1 : 0);
    if (guarded) {
        EXPECT_EQ(dir.Read("?"), "kept");
    }
}

TEST(FileDeathTest, NullStreamStopsTheProgram)
{
    // A stream object without a system handle. FileRead and FileSeek must reject it just as the
    // other calls reject a null pointer.
    File closedState{nullptr};
    EXPECT_DEATH(FileTell(nullptr), "assertion failed");
    // Even a read of 0 bytes checks the stream first. EXPECT_DEATH runs each statement in a child
    // process, so the test itself goes on after the assertion.
    EXPECT_DEATH(FileRead(nullptr, 0, &closedState), "assertion failed");
    EXPECT_DEATH(FileClose(nullptr), "assertion failed");
    EXPECT_DEATH(FileSeek(&closedState, 0, FILE_SEEK_SET), "assertion failed");
}

}  // namespace
