// Text and number helpers beside the C library functions a user would pick
// instead: decimal and base-0 conversions, integer to text, and the set span.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/runtime/number.h"
#include "engine/runtime/text.h"
#include "bench/opaque_text.h"

namespace {

void BM_TextToLong(benchmark::State& state)
{
    const char* text = Opaque("  -12345");
    for (auto _ : state) {
        const char* end;
        benchmark::DoNotOptimize(TextToLong(text, &end, 10));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_TextToLong);

void BM_strtol(benchmark::State& state)
{
    const char* text = Opaque("  -12345");
    for (auto _ : state) {
        char* end;
        benchmark::DoNotOptimize(std::strtol(text, &end, 10));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_strtol);

void BM_TextToULongBase0(benchmark::State& state)
{
    const char* text = Opaque("0x1A2B");
    for (auto _ : state) {
        const char* end;
        benchmark::DoNotOptimize(TextToULong(text, &end, 0));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_TextToULongBase0);

void BM_strtoulBase0(benchmark::State& state)
{
    const char* text = Opaque("0x1A2B");
    for (auto _ : state) {
        char* end;
        benchmark::DoNotOptimize(std::strtoul(text, &end, 0));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_strtoulBase0);

// A spread of magnitudes and signs, so that no digit count is always the same.
const int32_t values[8] = {7, -123, 4560, 987654, -2147483647 - 1, 42, 1000000, -99};

void BM_IntToText(benchmark::State& state)
{
    char out[16];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IntToText(values[i++ & 7], out, 10));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IntToText);

void BM_snprintfInt(benchmark::State& state)
{
    char out[16];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%d", values[i++ & 7]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_snprintfInt);

// 64 characters inside the set, then one outside it.
const char spanText[] = "abcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefgh!";
const char spanSet[] = "hgfedcba";

void BM_TextSpan(benchmark::State& state)
{
    const char* text = Opaque(spanText);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextSpan(text, spanSet));
    }
}
BENCHMARK(BM_TextSpan);

void BM_strspn(benchmark::State& state)
{
    const char* text = Opaque(spanText);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strspn(text, spanSet));
    }
}
BENCHMARK(BM_strspn);

}  // namespace

BENCHMARK_MAIN();
