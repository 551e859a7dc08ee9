// The present conversion (320 x 240 RGB565 to the bottom-up 32-bit picture)
// beside what a user would reach for instead: SDL_ConvertPixels and pixman
// (both top-down and with low bits filled from the high ones, so only their speed
// is comparable), a plain per-pixel loop, and memcpy of the picture's bytes as the
// floor of moving that much memory. Then the whole-number enlargement of the
// picture at factors 2, 3 and 4 (up to 1280 x 960, the fit of a 1920 x 1080
// screen) beside pixman's and SDL2's nearest-neighbour scaling of the same
// picture, with memcpy of the enlarged picture's bytes as the floor.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "engine/platform/picture.h"
#include "engine/platform/picture_scale.h"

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

// The enlargement benchmarks take the factor as their argument; rates are
// target pixels per second.
void SetScaledRates(benchmark::State& state)
{
    const int64_t factor = state.range(0);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(PIXELS) * factor *
                            factor);
}

std::vector<uint32_t> TestPicture()
{
    const std::vector<Rgb565> frame = TestFrame();
    std::vector<uint32_t> picture(PIXELS);
    ConvertToPicture(frame.data(), picture.data(), WIDTH, HEIGHT);
    return picture;
}

// The picture with its rows top-down, as pixman and SDL read them.
std::vector<uint32_t> TopDown(const std::vector<uint32_t>& picture)
{
    std::vector<uint32_t> rows(PIXELS);
    for (int32_t y = 0; y < HEIGHT; ++y) {
        std::memcpy(rows.data() + static_cast<size_t>(y) * WIDTH,
                    picture.data() + static_cast<size_t>(HEIGHT - 1 - y) * WIDTH, WIDTH * sizeof(uint32_t));
    }
    return rows;
}

void BM_ScalePicture(benchmark::State& state)
{
    const auto factor = static_cast<int32_t>(state.range(0));
    const std::vector<uint32_t> picture = TestPicture();
    std::vector<uint32_t> target(PIXELS * factor * factor);
    for (auto _ : state) {
        ScalePicture(picture.data(), WIDTH, HEIGHT, factor, target.data(), WIDTH * factor, WIDTH * factor,
                     HEIGHT * factor);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SetScaledRates(state);
}
BENCHMARK(BM_ScalePicture)->DenseRange(2, 4);

// pixman samples pixel centres: with a scale of 1 / factor every target pixel
// takes exactly the source pixel the enlargement does, which is checked before
// timing.
void BM_PixmanScale(benchmark::State& state)
{
    const auto factor = static_cast<int32_t>(state.range(0));
    const std::vector<uint32_t> picture = TestPicture();
    std::vector<uint32_t> rows = TopDown(picture);
    std::vector<uint32_t> target(PIXELS * factor * factor);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_x8r8g8b8, WIDTH, HEIGHT, rows.data(), WIDTH * 4);
    pixman_image_t* dest = pixman_image_create_bits(PIXMAN_x8r8g8b8, WIDTH * factor, HEIGHT * factor,
                                                    target.data(), WIDTH * factor * 4);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(1.0 / factor), pixman_double_to_fixed(1.0 / factor));
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, 0, 0, 0, 0, 0, 0, WIDTH * factor,
                             HEIGHT * factor);
    std::vector<uint32_t> expected(target.size());
    ScalePicture(picture.data(), WIDTH, HEIGHT, factor, expected.data(), WIDTH * factor, WIDTH * factor,
                 HEIGHT * factor);
    for (size_t i = 0; i < target.size(); ++i) {
        if ((target[i] & 0xFFFFFF) != expected[i]) {
            state.SkipWithError("pixman's pixels differ from the enlargement's");
            break;
        }
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, 0, 0, 0, 0, 0, 0, WIDTH * factor,
                                 HEIGHT * factor);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(dest);
    pixman_image_unref(source);
    SetScaledRates(state);
}
BENCHMARK(BM_PixmanScale)->DenseRange(2, 4);

// SDL_BlitScaled between two surfaces of the same format is SDL_SoftStretch
// with nearest sampling; SDL places its samples its own way, so only its time
// compares.
void BM_SdlBlitScaled(benchmark::State& state)
{
    const auto factor = static_cast<int32_t>(state.range(0));
    std::vector<uint32_t> rows = TopDown(TestPicture());
    std::vector<uint32_t> target(PIXELS * factor * factor);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), WIDTH, HEIGHT, 32, WIDTH * 4,
                                                              SDL_PIXELFORMAT_RGB888);
    SDL_Surface* dest = SDL_CreateRGBSurfaceWithFormatFrom(target.data(), WIDTH * factor, HEIGHT * factor, 32,
                                                            WIDTH * factor * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Rect whole{0, 0, WIDTH * factor, HEIGHT * factor};
    for (auto _ : state) {
        SDL_BlitScaled(source, nullptr, dest, &whole);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(dest);
    SDL_FreeSurface(source);
    SetScaledRates(state);
}
BENCHMARK(BM_SdlBlitScaled)->DenseRange(2, 4);

void BM_MemcpyScaled(benchmark::State& state)
{
    const auto factor = static_cast<size_t>(state.range(0));
    std::vector<uint32_t> from(PIXELS * factor * factor, 0x123456);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    SetScaledRates(state);
}
BENCHMARK(BM_MemcpyScaled)->DenseRange(2, 4);

}  // namespace

BENCHMARK_MAIN();
