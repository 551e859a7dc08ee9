// Status texts: formatted with the engine's formatter (zero-padded fields whose
// width is also their maximum) and drawn into the view in the 4 x 6 font.
#include "game/status_text.h"

#include "engine/runtime/print.h"
#include "game/game_state.h"
#include "game/text.h"

namespace {

constexpr int32_t STATUS_ROW = 82;

void DrawStatusText(int32_t x, int32_t y, const char* text)
{
    SelectFont(FONT_SMALL);
    SetTextPos(x, y);
    DrawText(text);
    SelectFont(FONT_SMALL_WIDE);
}

int32_t ShownHeight() { return climbHeight > 0 ? climbHeight % 10000 : 0; }

}  // namespace

void DrawStatusLine()
{
    PrintToString(textScratch, "time:%2d height:%4d score:%6d", ShownTime(), ShownHeight(),
                  score % 1000000);
    DrawStatusText(0, STATUS_ROW, textScratch);
}

void DrawTimeField()
{
    PrintToString(textScratch, "%2d", ShownTime());
    DrawStatusText(20, STATUS_ROW, textScratch);
}

void DrawHeightField()
{
    PrintToString(textScratch, "%4d", climbHeight % 10000);
    DrawStatusText(60, STATUS_ROW, textScratch);
}

void DrawScoreField()
{
    PrintToString(textScratch, "%6d", shownScore % 1000000);
    DrawStatusText(104, STATUS_ROW, textScratch);
}

void DrawPauseText() { DrawStatusText(50, 33, " PAUSE "); }

void DrawGameOverText()
{
    DrawStatusText(42, 33, " GAME OVER ");
    DrawStatusText(42, 43, "PRESS START");
}
