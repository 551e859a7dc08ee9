// A function of the game module that the page's script calls by name.
#pragma once

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(name)))
