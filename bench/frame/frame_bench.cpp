// Frame cost headless: input, fixed steps with overlaps, update, sequences and the renderer's
// sort and cull into a device that draws nothing (everything but the pixels).
#include <benchmark/benchmark.h>

#include "engine/render/render_device.h"
#include "frame_scene.h"

namespace {

void BM_FrameWithoutPixels(benchmark::State& state) {
    auto device = eng::makeNullRenderDevice(1280, 720);
    bench::FrameScene scene(static_cast<int>(state.range(0)), device.get());
    for (auto _ : state) scene.world.step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithoutPixels)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
