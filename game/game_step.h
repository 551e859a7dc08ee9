// The game's frame and its mode machine: title, play, pause and game over.
#pragma once

// Points the text at the view, clears the view and asks for the title. Called
// once, from GameApp's Init.
void GameReset();
// One frame of the game, run from GameApp's Update with the control word that
// the previous frame's poll built.
void GameStep();
