// The hall of fame in the browser page: the page keeps the entries (in the
// browser's storage) and hands them to the module before the game starts; the
// module ranks them, starts the title from the best proved one, keeps every
// game that ranks through the page, and gives the table as text.
#pragma once

#include "app/shell.h"

// The observer of the page's game: set up from the entries handed over so far.
// Called once, before the game's first frame.
RunObserver* StartWebHallOfFame();

// The program ends: keeps a game whose game-over screen still shows.
void FinishWebHallOfFame();
