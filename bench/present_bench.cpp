// The present conversion (320 x 240 RGB565 to the bottom-up 32-bit picture)
// beside what a user would reach for instead: SDL_ConvertPixels and pixman
// (both top-down and with low bits filled from the high ones, so only their speed
// is comparable), a plain per-pixel loop, and memcpy of the picture's bytes as the
// floor of moving that much memory.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "engine/platform/picture.h"

namespace {

constexpr int32_t WIDTH = 320;
constexpr int32_t HEIGHT = 240;
constexpr size_t PIXELS = static_cast<size_t>(WIDTH) * HEIGHT;

std::vector<Rgb565> TestFrame()
{
    std::vector<Rgb565> frame(PIXELS);
    uint32_t seed = 1;
    for (Rgb565& pixel : frame) {
        seed = seed * 1103515245u + 12345u;
        pixel = Rgb565(static_cast<uint16_t>(seed >> 16));
    }
    return frame;
}

void SetRates(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(PIXELS));
}

void BM_ConvertToPicture(benchmark::State& state)
{
    const std::vector<Rgb565> frame = TestFrame();
    std::vector<uint32_t> picture(PIXELS);
    for (auto _ : state) {
        ConvertToPicture(frame.data(), picture.data(), WIDTH, HEIGHT);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    SetRates(state);
}
BENCHMARK(BM_ConvertToPicture);

void BM_PlainLoop(benchmark::State& state)
{
    const std::vector<Rgb565> frame = TestFrame();
    std::vector<uint32_t> picture(PIXELS);
    for (auto _ : state) {
        for (int32_t row = 0; row < HEIGHT; ++row) {
            const Rgb565* source = frame.data() + static_cast<size_t>(HEIGHT - 1 - row) * WIDTH;
            uint32_t* target = picture.data() + static_cast<size_t>(row) * WIDTH;
            for (int32_t x = 0; x < WIDTH; ++x) {
                target[x] = PicturePixel(source[x]);
            }
        }
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    SetRates(state);
}
BENCHMARK(BM_PlainLoop);

void BM_SdlConvertPixels(benchmark::State& state)
{
    const std::vector<Rgb565> frame = TestFrame();
    std::vector<uint32_t> picture(PIXELS);
    for (auto _ : state) {
        SDL_ConvertPixels(WIDTH, HEIGHT, SDL_PIXELFORMAT_RGB565, frame.data(), WIDTH * 2,
                          SDL_PIXELFORMAT_RGB888, picture.data(), WIDTH * 4);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    SetRates(state);
}
BENCHMARK(BM_SdlConvertPixels);

void BM_Pixman(benchmark::State& state)
{
    std::vector<Rgb565> frame = TestFrame();
    std::vector<uint32_t> picture(PIXELS);
    pixman_image_t* source = pixman_image_create_bits(
        PIXMAN_r5g6b5, WIDTH, HEIGHT, reinterpret_cast<uint32_t*>(frame.data()), WIDTH * 2);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, WIDTH, HEIGHT,
                                                      picture.data(), WIDTH * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, WIDTH,
                                 HEIGHT);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(target);
    pixman_image_unref(source);
    SetRates(state);
}
BENCHMARK(BM_Pixman);

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint32_t> from(PIXELS, 0x123456);
    std::vector<uint32_t> to(PIXELS);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), PIXELS * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    SetRates(state);
}
BENCHMARK(BM_Memcpy);

}  // namespace

BENCHMARK_MAIN();
