// Score, climb height, play time and the high score.
#pragma once

#include <cstdint>

constexpr int32_t PLAY_TIME_START = 3000;  // frames: 60 seconds shown
constexpr int32_t PLAY_TIME_MAX = 4950;
constexpr int32_t CLIMB_START = -58;       // a game starts 58 rows below height 0

// A finished (or abandoned) game takes the record with a higher score, or an
// equal score and a greater climb.
void RecordHighScore();
// Score, shown score, climb and play time of a new game.
void StartScore();
// One point per row climbed above height 0; every 128 rows a time bonus and
// 3000 more frames of play time (at most 4950).
void ScoreClimb();
// Counts the play time down; at 0 the game ends.
void TickPlayClock();
// The shown score climbs toward the score by up to 2 per frame.
void CountUpScore();
