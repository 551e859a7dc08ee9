// The pictures folder of the XDG user directories.
#include "app/xdg_pictures.h"

#include <gtest/gtest.h>

namespace {

// Every row is parsed with /home/ann as the home folder, so a leading $HOME in the value must come
// back as that path.
TEST(XdgPictures, FolderFromUserDirs)
{
    struct Case {
        const char* text;
        // Empty when the text yields no folder.
        const char* folder;
    };
    // The accepted rows also cover leading blanks, a last line without a newline, a carriage
    // return before the newline, and \" inside the quotes, which comes back as a plain quote.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
        {"# written by the desktop\n  XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder und Fotos\"\r\n", "/home/ann/Bilder und Fotos"},
        {"XDG_PICTURES_DIR=\"$HOME/say \\\"cheese\\\"\"\n", "/home/ann/say \"cheese\""},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ann"},  // set to the home folder: disabled
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ann/b"},  // the last one wins
        // Not what the format allows: no folder.
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/open\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
        {"XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
        // text tells which row failed.
        EXPECT_EQ(PicturesFolderFromUserDirs(c.text, "/home/ann"), c.folder) << c.text;
    }
}

TEST(XdgPictures, UserDirsFile)
{
    EXPECT_EQ(UserDirsPath("/etc/cfg", "/home/ann"), "/etc/cfg/user-dirs.dirs");
    // A null, empty or relative configuration folder falls back to .config under the home folder;
    // only the absolute one above is used.
    EXPECT_EQ(UserDirsPath(nullptr, "/home/ann"), "/home/ann/.config/user-dirs.dirs");
    EXPECT_EQ(UserDirsPath("", "/home/ann"), "/home/ann/.config/user-dirs.dirs");
    EXPECT_EQ(UserDirsPath("relative", "/home/ann"), "/home/ann/.config/user-dirs.dirs");
}

}  // namespace
