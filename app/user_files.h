// The files the shell writes in the user's name (screenshots, recordings) and
// the lines it says about them: one definition per platform (app/sdl,
// app/win32). Paths are UTF-8 on every platform.
#pragma once

#include <string>
#include <string_view>

enum class NewFileResult {
    Written,  // the file exists now and holds the bytes
    Exists,   // a file of that name was there already; it is untouched
    Failed,   // nothing was written (a file begun is removed again)
};

// Creates the file, never over an existing one, and writes the bytes into it.
// On Failed, error says why. Called for every screenshot.
NewFileResult WriteNewFile(const std::string& path, std::string_view bytes, std::string& error);

// Writes the bytes under a temporary name beside path (path and ".tmp", made
// new: a file of that name is never overwritten), flushes them to the disk,
// then renames that over path, so that path never holds half of them. When the
// rename fails the temporary file stays, whole, and error names it. Called
// once, for the recording.
bool SaveAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Whether SaveAtomically can later write beside path: creates the temporary file
// and removes it again, and checks that a file already at path may be
// replaced. Called before the run, so a wrong path costs no game.
bool CanSaveAtomically(const std::string& path, std::string& error);

// The user's pictures folder, or the home folder when there is none.
std::string PicturesFolder();

// The folder and a file name in it, with the platform's separator.
std::string PathInFolder(const std::string& folder, const std::string& name);

// One line on standard error (the text without its line end). Called while the
// game runs, so it never waits for the player.
void SayLine(std::string_view line);

// One line on standard output (the text without its line end): a result the
// player asked for while the game runs. It never waits for the player.
void SayResult(std::string_view line);

// What the program says before any window opens (its usage, version, a bad
// argument): on standard output, or standard error when it is an error.
// False when the text could not be written (a full disk, a closed output).
bool SayBeforeStart(std::string_view text, bool error);
