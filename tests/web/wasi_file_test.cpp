// The engine's file streams on WASI, run under Node with the host's file system
// at /: read and write, and Win32's sharing rules kept without file locks (a
// held file cannot be opened again, deleted or renamed; a rename never
// replaces), and the null and -1 results of what cannot be done.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/runtime/file.h"

namespace {

// A path in the temporary folder for this test, with no file there.
class WasiFiles : public testing::Test {
protected:
    std::string Path(const char* name)
    {
        std::string path = testing::TempDir() + "tovi_wasi_" + name;
        FileRemove(path.c_str());
        return path;
    }

    static void WriteText(const std::string& path, const char* text)
    {
        File* file = FileOpen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        EXPECT_EQ(FileWrite(text, static_cast<uint32_t>(std::strlen(text)), file), std::strlen(text));
        FileClose(file);
    }

    static std::string ReadText(const std::string& path)
    {
        File* file = FileOpen(path.c_str(), "rb");
        if (!file) {
            return "(no file)";
        }
        char buffer[64] = {};
        FileRead(buffer, sizeof buffer - 1, file);
        FileClose(file);
        return buffer;
    }
};

TEST_F(WasiFiles, WrittenBytesReadBackWithSizeAndPosition)
{
    const std::string path = Path("written");
    WriteText(path, "twelve bytes");
    File* file = FileOpen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FileSize(file), 12u);
    EXPECT_EQ(FileSeek(file, 7, FILE_SEEK_SET), 0);
    char buffer[8] = {};
    EXPECT_EQ(FileRead(buffer, 5, file), 5u);
    EXPECT_STREQ(buffer, "bytes");
    EXPECT_EQ(FileAtEnd(file), 1);
    FileClose(file);
    EXPECT_EQ(FileRemove(path.c_str()), 0);
    EXPECT_EQ(FileOpen(path.c_str(), "rb"), nullptr);
}

TEST_F(WasiFiles, HeldFileCannotBeOpenedDeletedOrRenamedUntilClosed)
{
    const std::string path = Path("held");
    const std::string renamed = Path("held_renamed");
    WriteText(path, "kept");
    File* held = FileOpen(path.c_str(), "rb");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(FileOpen(path.c_str(), "rb"), nullptr);
    EXPECT_EQ(FileOpen(path.c_str(), "wb"), nullptr) << "a refused open must not truncate";
    EXPECT_EQ(FileRemove(path.c_str()), -1);
    EXPECT_EQ(FileRename(path.c_str(), renamed.c_str()), -1);
    FileClose(held);
    EXPECT_EQ(ReadText(path), "kept");
    EXPECT_EQ(FileRename(path.c_str(), renamed.c_str()), 0);
    EXPECT_EQ(ReadText(renamed), "kept");
    EXPECT_EQ(FileRemove(renamed.c_str()), 0);
}

TEST_F(WasiFiles, RenameNeverReplacesAndMissingFilesFail)
{
    const std::string first = Path("first");
    const std::string second = Path("second");
    WriteText(first, "one");
    WriteText(second, "two");
    EXPECT_EQ(FileRename(first.c_str(), second.c_str()), -1);
    EXPECT_EQ(ReadText(second), "two");
    EXPECT_EQ(FileRemove(first.c_str()), 0);
    EXPECT_EQ(FileRemove(second.c_str()), 0);

    EXPECT_EQ(FileOpen(first.c_str(), "rb"), nullptr);
    EXPECT_EQ(FileRemove(first.c_str()), -1);
    EXPECT_EQ(FileRename(first.c_str(), second.c_str()), -1);
    // A folder is no file.
    EXPECT_EQ(FileOpen(testing::TempDir().c_str(), "rb"), nullptr);
}

}  // namespace
