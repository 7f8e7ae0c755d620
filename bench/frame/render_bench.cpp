// Rendering against its floor: the same frame of sprites drawn by our runtime (sort, cull,
// camera maths, the SDL device) and by a bare loop of SDL_RenderCopy calls on the same kind of
// software renderer with no runtime around it, doing the same pixel work: the same picture at
// the same whole-pixel size, copied one texel to one pixel and blended.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "bench/support/goals.h"
#include "engine/backend/sdl_render_device.h"
#include "engine/backend/shape_library.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Sprites on a grid that fills the screen; each is `pixels` wide on screen.
struct Grid {
    int side;
    float pixels;
    explicit Grid(int count)
        : side(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))),
          pixels(static_cast<float>(kHeight) / side) {}
};

void BM_RenderOurs(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    int count = static_cast<int>(state.range(0));
    Grid grid(count);
    auto device = eng::backend::SdlRenderDevice::headless(
        kWidth, kHeight, VELMORA_SOURCE_DIR "/content/art/node_modules/@twemoji/svg");
    eng::World world;
    // The drawing itself is measured: no cached layer for the still sprites, and no still frame
    // shown again in place of drawing it.
    auto& renderer = world.install<eng::Renderer2D>(device.get());
    renderer.cachesStillGround = false;
    renderer.repeatsStillFrames = false;
    eng::Camera& cam = eng::Camera::of(world);
    cam.orthographicSize = grid.side * 0.5f;
    cam.position = {grid.side * 0.5f * kWidth / kHeight, grid.side * 0.5f, -10};
    for (int i = 0; i < count; ++i) {
        auto* o = world.createObject("s");
        o->transform().localPosition = {(i % grid.side) + 0.5f, (i / grid.side) + 0.5f, 0};
        auto* s = o->addComponent<eng::SpriteRenderer>();
        s->setSprite({"shape/soil"});
        s->setSize({1, 1});
    }
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
}

void BM_RenderFloor(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    int count = static_cast<int>(state.range(0));
    Grid grid(count);
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    const int px = static_cast<int>(std::lround(grid.pixels));
    SDL_Surface* pic = eng::backend::paintShape("soil", px, px);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, pic);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> dst;
    const float inset = (grid.pixels - px) * 0.5f;
    for (int i = 0; i < count; ++i)
        dst.push_back(
            {static_cast<int>(std::lround((i % grid.side) * grid.pixels + inset)),
             static_cast<int>(std::lround(kHeight - (i / grid.side + 1) * grid.pixels + inset)), px,
             px});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SDL_Rect& d : dst) SDL_RenderCopy(renderer, tex, nullptr, &d);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(pic);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

BENCHMARK(BM_RenderOurs)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFloor)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

void reportRenderGoals(const bench::RatioReporter& reporter) {
    bench::reportRatio(reporter, "render 1,000 sprites / bare SDL loop (same pixel work)",
                       "BM_RenderOurs/1000", "BM_RenderFloor/1000", 1.5);
}
