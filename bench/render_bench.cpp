// Renderer benchmarks beside their peers: the game's stretch of a 128 x 88
// frame onto 320 x 240 (SDL2's soft stretch, pixman's nearest-neighbour
// composite, and a memcpy of the destination as the memory floor), a
// saturating-add span against pixman's ADD on r5g6b5, and the half and alpha
// spans. Where a peer samples as the renderer does, the pixels are compared
// before timing and a difference fails the benchmark.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/blend.h"
#include "engine/render/draw2d.h"

namespace {

constexpr int SOURCE_WIDTH = 128;
constexpr int SOURCE_HEIGHT = 88;
constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 240;
constexpr size_t FRAME_PIXELS = FRAME_WIDTH * FRAME_HEIGHT;

std::vector<uint16_t> RandomPixels(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint16_t> pixels(count);
    for (uint16_t& pixel : pixels) {
        pixel = static_cast<uint16_t>(random());
    }
    return pixels;
}

// A renderer drawing into its own 320 x 240 frame buffer.
struct Renderer {
    std::vector<Rgb565> frame = std::vector<Rgb565>(FRAME_PIXELS);
    Draw2D draw;
    Texture texture;

    Renderer(int width, int height, unsigned seed)
    {
        draw.SetSize(FRAME_WIDTH, FRAME_HEIGHT);
        draw.SetTarget(frame.data());
        std::vector<uint16_t> pixels = RandomPixels(static_cast<size_t>(width) * height, seed);
        texture.Create(TEXTURE_DIRECT_COLOR, static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                       pixels.data(), 2, nullptr);
        draw.SetTexture(&texture);
    }
    void Stretch()
    {
        Rect dest{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
        draw.DrawTextureScaled(&dest, nullptr);
    }
    const uint16_t* Pixels() const { return &frame[0].value; }
};

pixman_image_t* PixmanImage(int width, int height, const void* pixels)
{
    return pixman_image_create_bits(PIXMAN_r5g6b5, width, height,
                                    static_cast<uint32_t*>(const_cast<void*>(pixels)), width * 2);
}

// pixman samples pixel centres; with the renderer's steps and this shift it
// samples the pixel corners the renderer samples.
pixman_image_t* ScaledPixmanSource(const Renderer& renderer)
{
    pixman_image_t* source = PixmanImage(SOURCE_WIDTH, SOURCE_HEIGHT, renderer.texture.GetPixels());
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    transform.matrix[0][0] = 26214;
    transform.matrix[1][1] = 24029;
    transform.matrix[0][2] = -13106;
    transform.matrix[1][2] = -12014;
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return source;
}

void ReportPixels(benchmark::State& state, size_t pixels)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
}

void GameStretch_Draw2D(benchmark::State& state)
{
    Renderer renderer(SOURCE_WIDTH, SOURCE_HEIGHT, 1);
    for (auto _ : state) {
        renderer.Stretch();
        benchmark::DoNotOptimize(renderer.frame.data());
        benchmark::ClobberMemory();
    }
    ReportPixels(state, FRAME_PIXELS);
}
BENCHMARK(GameStretch_Draw2D);

// Times pixman's composite of source onto a frame that starts as background,
// after checking that one composite gives the renderer's pixels. Takes the
// source image.
void TimePixmanComposite(benchmark::State& state, pixman_op_t op, pixman_image_t* source,
                         const std::vector<uint16_t>& background, const uint16_t* expected)
{
    std::vector<uint16_t> out = background;
    pixman_image_t* dest = PixmanImage(FRAME_WIDTH, FRAME_HEIGHT, out.data());
    pixman_image_composite32(op, source, nullptr, dest, 0, 0, 0, 0, 0, 0, FRAME_WIDTH, FRAME_HEIGHT);
    if (std::memcmp(out.data(), expected, FRAME_PIXELS * 2) != 0) {
        state.SkipWithError("pixman's pixels differ from the renderer's");
    }
    for (auto _ : state) {
        pixman_image_composite32(op, source, nullptr, dest, 0, 0, 0, 0, 0, 0, FRAME_WIDTH, FRAME_HEIGHT);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(source);
    pixman_image_unref(dest);
    ReportPixels(state, FRAME_PIXELS);
}

void GameStretch_Pixman(benchmark::State& state)
{
    Renderer renderer(SOURCE_WIDTH, SOURCE_HEIGHT, 1);
    renderer.Stretch();
    TimePixmanComposite(state, PIXMAN_OP_SRC, ScaledPixmanSource(renderer),
                        std::vector<uint16_t>(FRAME_PIXELS), renderer.Pixels());
}
BENCHMARK(GameStretch_Pixman);

// SDL samples pixel centres: about a third of its pixels differ, so only the
// time is compared.
void GameStretch_SdlSoftStretch(benchmark::State& state)
{
    Renderer renderer(SOURCE_WIDTH, SOURCE_HEIGHT, 1);
    std::vector<uint16_t> out(FRAME_PIXELS);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(renderer.texture.GetPixels(), SOURCE_WIDTH,
                                                             SOURCE_HEIGHT, 16, SOURCE_WIDTH * 2,
                                                             SDL_PIXELFORMAT_RGB565);
    SDL_Surface* dest = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), FRAME_WIDTH, FRAME_HEIGHT, 16,
                                                           FRAME_WIDTH * 2, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state) {
        SDL_SoftStretch(source, nullptr, dest, nullptr);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(dest);
    ReportPixels(state, FRAME_PIXELS);
}
BENCHMARK(GameStretch_SdlSoftStretch);

// The memory floor: copying the 153,600-byte frame once.
void GameStretch_MemcpyFloor(benchmark::State& state)
{
    std::vector<uint16_t> from = RandomPixels(FRAME_PIXELS, 2);
    std::vector<uint16_t> to(FRAME_PIXELS);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), FRAME_PIXELS * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    ReportPixels(state, FRAME_PIXELS);
}
BENCHMARK(GameStretch_MemcpyFloor);

// Times unscaled draws of the renderer's 320 x 240 texture onto its frame.
void TimeFullFrameDraws(benchmark::State& state, Renderer& renderer)
{
    for (auto _ : state) {
        renderer.draw.DrawTexture(0, 0, nullptr);
        benchmark::DoNotOptimize(renderer.frame.data());
        benchmark::ClobberMemory();
    }
    ReportPixels(state, FRAME_PIXELS);
}

// A 320 x 240 texture added onto a 320 x 240 frame, blend mode 1.
void AddSpan_Draw2D(benchmark::State& state)
{
    Renderer renderer(FRAME_WIDTH, FRAME_HEIGHT, 3);
    renderer.draw.SetBlendMode(BLEND_ADD);
    TimeFullFrameDraws(state, renderer);
}
BENCHMARK(AddSpan_Draw2D);

void AddSpan_Pixman(benchmark::State& state)
{
    Renderer renderer(FRAME_WIDTH, FRAME_HEIGHT, 3);
    std::vector<uint16_t> background = RandomPixels(FRAME_PIXELS, 4);
    std::memcpy(static_cast<void*>(renderer.frame.data()), background.data(), FRAME_PIXELS * 2);
    renderer.draw.SetBlendMode(BLEND_ADD);
    renderer.draw.DrawTexture(0, 0, nullptr);
    TimePixmanComposite(state, PIXMAN_OP_ADD, PixmanImage(FRAME_WIDTH, FRAME_HEIGHT, renderer.texture.GetPixels()),
                        background, renderer.Pixels());
}
BENCHMARK(AddSpan_Pixman);

void HalfSpan_Draw2D(benchmark::State& state)
{
    Renderer renderer(FRAME_WIDTH, FRAME_HEIGHT, 5);
    renderer.draw.SetBlendMode(BLEND_HALF);
    TimeFullFrameDraws(state, renderer);
}
BENCHMARK(HalfSpan_Draw2D);

// Alpha blending through a mask texture of random weights.
void AlphaSpan_Draw2D(benchmark::State& state)
{
    Renderer renderer(FRAME_WIDTH, FRAME_HEIGHT, 6);
    std::vector<uint16_t> weights = RandomPixels(FRAME_PIXELS / 2, 7);
    Texture mask;
    mask.Create(0, FRAME_WIDTH, FRAME_HEIGHT, weights.data(), 1, nullptr);
    renderer.draw.SetMaskTexture(&mask);
    TimeFullFrameDraws(state, renderer);
}
BENCHMARK(AlphaSpan_Draw2D);

}  // namespace

BENCHMARK_MAIN();
