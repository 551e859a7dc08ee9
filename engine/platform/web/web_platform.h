// What the web shell needs from the web backend beyond the engine's platform
// functions, and the functions the page's script supplies to the module.
#pragma once

#include <cstdint>

// Takes the quit request that PostQuit made, if any: true once per request,
// with its exit code stored. Read by the shell's event source.
bool WebTakeQuitRequest(int32_t& exitCode);

// Supplied by the page (imports of module "page"):
// the page's clock, performance.now(), in milliseconds;
__attribute__((import_module("page"), import_name("now"))) double PageNow();
// shows width x height pixels of 4 bytes (red, green, blue, alpha), top row
// first, in the canvas (putImageData).
__attribute__((import_module("page"), import_name("present"))) void PagePresent(const uint8_t* pixels,
                                                                                 int32_t width, int32_t height);
