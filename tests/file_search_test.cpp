// File search and paths on small generated directory trees.
#include "engine/runtime/file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Runs the search from the scratch root; the found path, or "" when none.
std::string Find(const TempDirectory& dir, const std::string& name)
{
    // The sentinel checks a second promise on each miss: a failed search must leave the caller's
    // buffer as it was, not cleared or half filled.
    char output[FILE_SEARCH_PATH_CAPACITY] = "untouched";
    const std::string root = TempDirectory::EnginePath(dir.Root());
    if (!FindFileInTree(root.c_str(), name.c_str(), output)) {
        EXPECT_STREQ(output, "untouched");
        return "";
    }
    return output;
}

TEST(FileSearch, DirectoryOf)
{
    // The result keeps everything up to and including the last backslash. A backslash at index 0
    // alone counts as no directory, so "\c.txt" gives "", while "\a\b" gives "\a\".
    const struct {
        const char* path;
        const char* directory;
    } cases[] = {
        {"a\\b\\c.txt", "a\\b\\"}, {"c.txt", ""}, {"\\c.txt", ""},
        {"", ""},                  {"\\a\\b", "\\a\\"}, {"a\\", "a\\"},
    };
    for (const auto& c : cases) {
        // Prefilled so that the rows expecting "" prove a terminator was written.
        char output[16] = "garbage";
        EXPECT_EQ(DirectoryOf(output, c.path), output);
        EXPECT_STREQ(output, c.directory) << c.path;
    }
}

TEST(FileSearch, ExactNameBelowTheRoot)
{
    TempDirectory dir;
    dir.Write("sub/deeper/Target.txt", "");
    dir.Write("other/unrelated", "");
    EXPECT_EQ(Find(dir, "Target.txt"), dir.Path("sub\\deeper\\Target.txt"));
    // Names are compared with case, even though some file systems would open either spelling.
    EXPECT_EQ(Find(dir, "target.txt"), "");
    EXPECT_EQ(Find(dir, "deeper"), "");  // a directory is never the match
    EXPECT_EQ(Find(dir, "missing"), "");

    char output[FILE_SEARCH_PATH_CAPACITY];
    // A null argument or a root that does not exist is an ordinary miss here, not an assertion.
    EXPECT_FALSE(FindFileInTree(nullptr, "Target.txt", output));
    EXPECT_FALSE(FindFileInTree(dir.Path("").c_str(), nullptr, output));
    EXPECT_FALSE(FindFileInTree(dir.Path("").c_str(), "Target.txt", nullptr));
    EXPECT_FALSE(FindFileInTree(dir.Path("missing").c_str(), "Target.txt", output));
}

TEST(FileSearch, DirectoryNamedLikeTheFileIsEntered)
{
    TempDirectory dir;
    dir.Write("N/N", "");
    EXPECT_EQ(Find(dir, "N"), dir.Path("N\\N"));
}

TEST(FileSearch, FirstMatchInListingOrderWins)
{
    // Several subdirectories hold the name and so does the root; whichever the
    // system lists first decides, a subdirectory being searched when it is met.
    TempDirectory dir;
    dir.Write("N", "");
    for (const char* sub : {"d1", "d2", "d3", "d4"}) dir.Write(std::string(sub) + "/N", "");
    // The listing order is up to the file system, so the test asks for it instead of assuming one.
    // If d3 comes first the answer is d3\N, and if the root's own N comes first it is N.
    const fs::directory_entry first = *fs::directory_iterator(dir.Root());
    const std::string name = first.path().filename().string();
    EXPECT_EQ(Find(dir, "N"), dir.Path(first.is_directory() ? name + "\\N" : "N"));
}

TEST(FileSearch, LinksToDirectoriesAreNotEntered)
{
    TempDirectory dir;
    TempDirectory outside;
    outside.Write("N", "");
    dir.Write("a/file", "");
    std::error_code noLinks;
    // Following this link would lead back to the root again and again, and following "away" would
    // find an N. The empty result below shows that neither was entered.
    fs::create_directory_symlink(dir.Root(), dir.SystemPath("a/loop"), noLinks);
    if (noLinks) GTEST_SKIP() << "this system makes no symbolic links: " << noLinks.message();
    fs::create_directory_symlink(outside.Root(), dir.SystemPath("away"));
    EXPECT_EQ(Find(dir, "N"), "");
    EXPECT_EQ(Find(dir, "file"), dir.Path("a\\file"));

    fs::create_symlink(outside.SystemPath("N"), dir.SystemPath("a/N"));  // a link to a file matches
    EXPECT_EQ(Find(dir, "N"), dir.Path("a\\N"));
}

TEST(FileSearch, PathsOverTheBufferAreSkipped)
{
    TempDirectory dir;
    const std::string root = TempDirectory::EnginePath(dir.Root());
    // The 1 is for the terminator and the 3 for the two separators and the "d". With a root of 20
    // characters the name may have FILE_SEARCH_PATH_CAPACITY - 24.
    const size_t longestName = FILE_SEARCH_PATH_CAPACITY - 1 - root.size() - 3;  // root\d\name
    // Keeps the name short enough for common file systems, and also catches a root so long that
    // the unsigned subtraction wrapped.
    ASSERT_LT(longestName, 250u);
    const std::string fits(longestName, 'n');
    const std::string overflows(longestName + 1, 'o');
    dir.Write("d/" + fits, "");
    dir.Write("d/" + overflows, "");
    EXPECT_EQ(Find(dir, fits), dir.Path("d\\" + fits));
    EXPECT_EQ(Find(dir, overflows), "");
}

TEST(FileSearch, FromCurrentDirectory)
{
    TempDirectory dir;
    dir.Write("sub/config.wbk", "");
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Root());
    // The buffer works both ways: it holds the bare name on entry and the full path after a hit.
    // After a miss it still holds the name.
    char found[FILE_SEARCH_PATH_CAPACITY] = "config.wbk";
    char missing[FILE_SEARCH_PATH_CAPACITY] = "absent.wbk";
    EXPECT_EQ(FindFileFromCurrentDir(found), found);
    EXPECT_EQ(FindFileFromCurrentDir(missing), missing);
    // Built while the scratch root is still current, because the system may report that directory
    // under another spelling than dir.Root().
    const std::string expected = TempDirectory::EnginePath(fs::current_path() / "sub/config.wbk");
    // The current directory belongs to the whole process, so it is put back before anything is
    // checked.
    fs::current_path(previous);
    EXPECT_EQ(std::string(found), expected);
    EXPECT_STREQ(missing, "absent.wbk");
}

}  // namespace
