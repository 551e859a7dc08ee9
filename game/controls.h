// PollControls: the key slots turned into the game's control word.
#pragma once

class Engine;

// Builds controls for the next frame's step from the engine's Input: held bits,
// newly pressed bits against the previous poll, and CTL_START when the start
// key (Escape) was released, which also starts a game from the title. The quit
// key (4), on release, asks the engine to quit. Runs after GameStep every frame.
void PollControls(Engine& engine);
