// drelk on Linux: the game in an SDL window.
#include <string>
#include <vector>

#include "app/program.h"
#include "app/sdl/sdl_shell.h"
#include "game/game_app.h"

int main(int argc, char** argv)
{
    return RunProgram(std::vector<std::string>(argv + 1, argv + argc), [](RunObserver& observer) {
        return RunSdlShell([](const WindowDesc& desc) -> Engine* { return new GameApp(desc); }, &observer);
    });
}
