// drelk on Linux: the game in an SDL window.
#include "app/sdl/sdl_shell.h"
#include "game/game_app.h"

int main()
{
    return RunSdlShell([](const WindowDesc& desc) -> Engine* { return new GameApp(desc); });
}
