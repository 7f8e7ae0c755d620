// Frame cost of the real farm scene, loaded from content as the game loads it: idle, and with
// every plot growing (one countdown each). Without pixels (a device that draws nothing) and
// with the software renderer, so the game's own share and the drawing show apart.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/sound_bank.h"
#include "engine/anim/tweens.h"
#include "engine/backend/sdl_render_device.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderer2d.h"
#include "engine/services/kv_store.h"
#include "engine/ui/ui_system.h"
#include "game/account/get_api.h"
#include "game/core/game_manager_controll.h"
#include "game/game_entry.h"
#include "game/land/odat_controll.h"

namespace {

struct Farm {
    std::unique_ptr<eng::RenderDevice> device;
    std::unique_ptr<eng::World> world;

    Farm(bool pixels, bool growing) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        eng::registerEngineComponents();
        static const bool sounds = [] { return !velmora::app::registerSounds().empty(); }();
        (void)sounds;
        eng::setPrefs(eng::makeMemoryStore());
        device = pixels ? std::unique_ptr<eng::RenderDevice>(eng::backend::SdlRenderDevice::headless(
                              1280, 720, VELMORA_CONTENT_DIR "/art/node_modules/@twemoji/svg"))
                        : eng::makeNullRenderDevice(1280, 720);
        world = std::make_unique<eng::World>();
        velmora::GameSetup setup = velmora::registerGame(*world);
        world->install<eng::Input>();
        world->install<eng::Physics2D>();
        world->install<eng::Tweens>();
        world->install<eng::UISystem>();
        world->install<eng::Renderer2D>(device.get());
        eng::registerContentScenes(*world, VELMORA_CONTENT_DIR, setup.sceneBuildOrder);
        world->loadSceneNow("GamePlay");
        world->run(2.0f);  // past the night overlay
        if (growing && GetAPI::instance && GameManagerControll::instance) {
            GetAPI::instance->_money = 1'000'000;
            for (auto& ref : GameManagerControll::instance->listODatControlls) {
                OdatControll* plot = ref.get();
                if (!plot) continue;
                const std::string& kind = plot->gameObject().tag;
                plot->trongcay(kind == "odat3" ? 18 : kind == "odat2" ? 12 : 6);
            }
        }
    }
};

void runFrames(benchmark::State& state, Farm& farm) {
    for (auto _ : state) farm.world->step(1.0f / 60);
}

void BM_FarmIdleWithoutPixels(benchmark::State& state) {
    Farm farm(false, false);
    runFrames(state, farm);
}
void BM_FarmGrowingWithoutPixels(benchmark::State& state) {
    Farm farm(false, true);
    runFrames(state, farm);
}
void BM_FarmGrowingWithPixels(benchmark::State& state) {
    Farm farm(true, true);
    runFrames(state, farm);
}

BENCHMARK(BM_FarmIdleWithoutPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmGrowingWithoutPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmGrowingWithPixels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
