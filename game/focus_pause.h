// The game's rule for a player who looks away: pause a game in flight.
#pragma once

// True when a game is in flight, or starts with the next step, so that losing
// the window's focus should press the pause key; false in the title, in game
// over and when the game is already paused. Asked with no key held (the shell
// has released them, and a poll has seen it), so the pause key pressed now is
// newly pressed at the next poll and pauses at the step after it; a crash in
// between makes the game refuse that pause, as it refuses the player's.
bool PausesOnFocusLoss();
