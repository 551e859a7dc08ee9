// Formatted output and input beside the C library: the game's status text
// against snprintf, and a two-number scan against sscanf.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/runtime/print.h"
#include "engine/runtime/scan.h"
#include "bench/opaque_text.h"

namespace {

// The values change every pass, as the game's do from frame to frame.
void BM_PrintToStringStatus(benchmark::State& state)
{
    const char* format = Opaque("time:%2d height:%4d score:%6d");
    char out[64];
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        benchmark::DoNotOptimize(PrintToString(out, format, frame % 60, frame % 10000, frame * 7 % 1000000));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrintToStringStatus);

// The same text from the C library (its own format: %02d pads with zeros).
void BM_snprintfStatus(benchmark::State& state)
{
    const char* format = Opaque("time:%02d height:%04d score:%06d");
    char out[64];
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        benchmark::DoNotOptimize(
            std::snprintf(out, sizeof out, format, frame % 60, frame % 10000, frame * 7 % 1000000));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_snprintfStatus);

void BM_ScanStringTwoNumbers(benchmark::State& state)
{
    const char* text = Opaque("12,34");
    int32_t a, b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanString(text, "%d,%d", &a, &b));
        benchmark::DoNotOptimize(a + b);
    }
}
BENCHMARK(BM_ScanStringTwoNumbers);

void BM_sscanfTwoNumbers(benchmark::State& state)
{
    const char* text = Opaque("12,34");
    int a, b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sscanf(text, "%d,%d", &a, &b));
        benchmark::DoNotOptimize(a + b);
    }
}
BENCHMARK(BM_sscanfTwoNumbers);

}  // namespace

BENCHMARK_MAIN();
