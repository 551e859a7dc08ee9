// drelk on Linux: the game in an SDL window.
#include <string>
#include <utility>
#include <vector>

#include "app/clipboard.h"
#include "app/program.h"
#include "app/sdl/sdl_shell.h"
#include "app/theatre/theatre.h"
#include "capture/run_source.h"
#include "game/game_app.h"

// Passes the command line, without the program's name, to RunProgram along with a callback that
// runs the SDL shell around a GameApp and a theatre.
int main(int argc, char** argv)
{
    return RunProgram(std::vector<std::string>(argv + 1, argv + argc),
                      [](RunObserver& observer, const WatchRequest* watch) {
                          // Lives on the callback's stack, so the pointer given to RunSdlShell
                          // stays valid until that call returns.
                          Theatre theatre(&observer, LoadRunFrom, PutOnClipboard, true);
                          if (watch) {
                              theatre.OpenAtNextPass(watch->run, watch->atFrame);
                          }
                          return RunSdlShell([](const WindowDesc& desc) -> Engine* { return new GameApp(desc); },
                                             &observer, &theatre);
                      });
}
