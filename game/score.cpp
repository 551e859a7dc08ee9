// Scoring, play time and the high score.
#include "game/score.h"

#include <algorithm>

#include "game/game_state.h"
#include "game/status_text.h"

namespace {

constexpr int32_t BONUS_EVERY_MASK = 127;  // a bonus every 128 rows
constexpr int32_t BONUS_PER_SECOND = 10;
constexpr int32_t CRASH_OUT_OF_TIME = 1;

}  // namespace

void RecordHighScore()
{
    if (score > highScore || (score == highScore && climbHeight > highScoreHeight)) {
        highScore = score;
        highScoreHeight = climbHeight;
    }
}

void StartScore()
{
    score = 0;
    shownScore = 0;
    climbHeight = CLIMB_START;
    timeLeft = PLAY_TIME_START;
}

void ScoreClimb()
{
    ++score;
    if ((climbHeight & BONUS_EVERY_MASK) == 0) {
        // The bonus is worked out before the refill, so it pays only for time that was left: 1501
        // frames show as 31 and give 310 points, then timeLeft becomes 4501.
        score += ShownTime() * BONUS_PER_SECOND;
        timeLeft = std::min(timeLeft + PLAY_TIME_START, PLAY_TIME_MAX);
        DrawTimeField();
    }
    DrawHeightField();
}

void TickPlayClock()
{
    --timeLeft;
    // ShownTime rounds up, so its value drops just as timeLeft reaches a multiple of 50: 2951
    // shows 60, 2950 shows 59.
    if (timeLeft % 50 == 0) {
        DrawTimeField();
    }
    if (timeLeft == 0) {
        crashCode = CRASH_OUT_OF_TIME;
    }
}

void CountUpScore()
{
    if (shownScore < score) {
        ++shownScore;
        // Checked again so that an odd gap cannot carry shownScore past score.
        if (shownScore < score) {
            ++shownScore;
        }
        DrawScoreField();
    }
}
