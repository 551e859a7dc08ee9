// drelk on Windows: the game in a GDI window.
#include "app/win32/win32_shell.h"
#include "game/game_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return RunWin32Shell(instance, showCommand, [](const WindowDesc& desc) -> Engine* { return new GameApp(desc); });
}
