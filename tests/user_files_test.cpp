// The files written in the player's name: the recording's save over an older
// run, and the check before the game that the save will be able to replace it.
#include "app/user_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/temp_directory.h"

#ifdef _WIN32
#include "engine/platform/win32/windows_api.h"
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

TEST(UserFiles, SaveReplacesAnOlderFileAndLeavesNoTemporaryFile)
{
    const TempDirectory folder;
    folder.Write("run.txt", "an older run\n");
    const std::string path = folder.SystemPath("run.txt").string();
    std::string error;
    ASSERT_TRUE(CanSaveAtomically(path, error)) << error;
    ASSERT_TRUE(SaveAtomically(path, "0 down 1\n", error)) << error;
    EXPECT_EQ(folder.Read("run.txt"), "0 down 1\n");
    EXPECT_FALSE(folder.Exists("run.txt.tmp"));
}

TEST(UserFiles, AFailedRenameKeepsTheWrittenTemporaryFileAndNamesIt)
{
    const TempDirectory folder;
    folder.Write("run.txt/inside", "");  // a folder with something in it: no file replaces it
    const std::string path = folder.SystemPath("run.txt").string();
    std::string error;
    EXPECT_FALSE(SaveAtomically(path, "0 down 1\n", error));
    EXPECT_EQ(folder.Read("run.txt.tmp"), "0 down 1\n");
    EXPECT_NE(error.find("kept in " + path + ".tmp"), std::string::npos) << error;
}

#ifdef _WIN32

TEST(UserFiles, TheCheckRefusesAReadOnlyFile)
{
    const TempDirectory folder;
    folder.Write("run.txt", "the player's\n");
    const std::string path = folder.SystemPath("run.txt").string();
    ASSERT_TRUE(SetFileAttributesW(folder.SystemPath("run.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    std::string error;
    EXPECT_FALSE(CanSaveAtomically(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    SetFileAttributesW(folder.SystemPath("run.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(folder.Exists("run.txt.tmp"));
}

#else

// In a sticky folder (as /tmp is) a user may create files but not replace
// another user's. Making that other user's file takes root; the check then
// runs as nobody, in a child process.
TEST(UserFiles, TheCheckRefusesAnotherUsersFileInAStickyFolder)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a file of another user";
    }
    const TempDirectory folder;
    folder.Write("shared/run.txt", "root's\n");
    const std::string shared = folder.SystemPath("shared").string();
    ASSERT_EQ(chmod(folder.Root().string().c_str(), 0755), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string path = shared + "/run.txt";
    const uid_t nobody = 65534;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        const bool allowed = setuid(nobody) == 0 && CanSaveAtomically(path, error);
        const bool named = error == path + ": Operation not permitted";
        _exit(allowed ? 1 : named ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the check allowed it; 2: the error does not name the file's cause";
    EXPECT_FALSE(folder.Exists("shared/run.txt.tmp"));
}

#endif

}  // namespace
