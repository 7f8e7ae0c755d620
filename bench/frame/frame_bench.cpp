// Frame cost headless: input, fixed steps with overlaps, update, sequences and the renderer's
// sort and cull into a device that draws nothing (everything but the pixels), at 100 to 50,000
// objects, and the time to build the scene. Goals: the cost grows with the number of objects,
// not faster (10,000 at most 12 times 1,000; 50,000 at most 5 times 10,000), and so does
// building (50,000 at most 6 times 10,000: linear with some slack).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/goals.h"
#include "engine/render/render_device.h"
#include "frame_scene.h"

namespace {

void BM_FrameWithoutPixels(benchmark::State& state) {
    auto device = eng::makeNullRenderDevice(1280, 720);
    bench::FrameScene scene(static_cast<int>(state.range(0)), device.get());
    for (auto _ : state) scene.world.step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithoutPixels)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

void BM_BuildScene(benchmark::State& state) {
    auto device = eng::makeNullRenderDevice(1280, 720);
    for (auto _ : state) {
        auto scene =
            std::make_unique<bench::FrameScene>(static_cast<int>(state.range(0)), device.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildScene)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void ratio(const bench::RatioReporter& r, const char* goal, const std::string& big,
           const std::string& small, double limit) {
    if (!r.has(big) || !r.has(small)) return;
    double b = r.seconds(big), s = r.seconds(small);
    bench::reportGoal(goal, b / s, limit,
                      big + " " + bench::ms(b) + ", " + small + " " + bench::ms(s));
}

}  // namespace

// Defined with the render benchmarks when the SDL backend is built.
void reportRenderGoals(const bench::RatioReporter& reporter);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ratio(reporter, "frame: 10,000 objects / 1,000", "BM_FrameWithoutPixels/10000",
          "BM_FrameWithoutPixels/1000", 12.0);
    ratio(reporter, "frame: 50,000 objects / 10,000", "BM_FrameWithoutPixels/50000",
          "BM_FrameWithoutPixels/10000", 5.0);
    ratio(reporter, "building a scene: 50,000 objects / 10,000", "BM_BuildScene/50000",
          "BM_BuildScene/10000", 6.0);
    reportRenderGoals(reporter);
    benchmark::Shutdown();
    return 0;
}
