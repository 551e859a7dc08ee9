// The store's files on the platform (app/sdl or app/win32): a new entry is
// written whole and never over a file that is there, and reading the store
// takes only whole regular files of an entry's name and size.
#include "app/keep/store_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each test gets a folder path named after the process, so test programs running side by side do
// not share files.
class StoreFiles : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("drelk-store-" + std::to_string(ProcessNumber()));
        // Clears what an earlier process with the same number may have left. The folder is not
        // made again here, because the first test needs it missing.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string In(const std::string& name) const { return PathInFolder(folder.string(), name); }
    std::string Read(const std::string& name) const
    {
        // Binary mode keeps line ends as written, so the comparison is of exact bytes. A file that
        // cannot be opened reads as "".
        std::ifstream file(In(name), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    fs::path folder;
};

TEST_F(StoreFiles, ANewFileIsWrittenWholeAndNeverReplaces)
{
    std::string error;
    EXPECT_EQ(WriteNewFileAtomically(In("a.run"), "first\n", error), NewFileResult::Failed) << "no folder yet";
    EXPECT_NE(error.find("drelk-store-"), std::string::npos) << error;
    // Making "deeper" also makes the test's folder above it, which the writes below need. The
    // second call shows that a folder already there counts as success.
    ASSERT_TRUE(MakeFolders(In("deeper"), error)) << error;
    ASSERT_TRUE(MakeFolders(In("deeper"), error)) << "made twice: " << error;

    EXPECT_EQ(WriteNewFileAtomically(In("a.run"), "first\n", error), NewFileResult::Written) << error;
    EXPECT_EQ(WriteNewFileAtomically(In("a.run"), "second\n", error), NewFileResult::Exists);
    EXPECT_EQ(Read("a.run"), "first\n");
    // Nothing is left beside it: the temporary file went into its name or away.
    size_t files = 0;
    // Counts regular files, so the folder "deeper" does not add to the one expected, a.run.
    for (const auto& item : fs::directory_iterator(folder)) {
        files += item.is_regular_file();
    }
    EXPECT_EQ(files, 1u);

    // The temporary stream closes at the end of this statement, so the file exists when
    // MakeFolders meets its name.
    std::ofstream(In("a.txt")) << "a file, not a folder";
    EXPECT_FALSE(MakeFolders(In("a.txt"), error));
}

TEST_F(StoreFiles, OnlyWholeRegularFilesOfTheSuffixAndSizeAreRead)
{
    std::string error;
    ASSERT_TRUE(MakeFolders(folder.string(), error)) << error;
    std::ofstream(In("kept.run")) << "12345";
    // Eleven bytes, one over the limit of 10 used below.
    std::ofstream(In("large.run")) << std::string(11, 'x');
    std::ofstream(In("notes.txt")) << "12345";
    std::ofstream(In(".kept.run.42.tmp")) << "12345";
    // Has the right suffix and size and is still left out, because its name starts with a dot.
    std::ofstream(In(".hidden.run")) << "12345";
    fs::create_directory(In("folder.run"));

    const std::vector<StoreFile> files = ReadStoreFiles(folder.string(), ".run", 10);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "kept.run");
    EXPECT_EQ(files[0].bytes, "12345");
    EXPECT_TRUE(ReadStoreFiles(In("none"), ".run", 10).empty());
    std::string bytes;
    // The size limit and the regular-file rule hold for a single read too, and are reported as
    // false.
    EXPECT_FALSE(ReadSmallFile(In("large.run"), 10, bytes));
    EXPECT_FALSE(ReadSmallFile(In("folder.run"), 10, bytes));
}

TEST(StoreFolder, IsTheDrelkFolderOfThePlayersData)
{
    const std::string folder = StoreFolder();
    EXPECT_TRUE(folder.ends_with("/drelk") || folder.ends_with("\\drelk")) << folder;
    EXPECT_NE(AccountName(), "");
}

}  // namespace
