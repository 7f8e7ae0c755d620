// Frame cost headless: input, fixed steps with overlaps, update, sequences and the renderer's
// sort and cull into a device that draws nothing (everything but the pixels), at 100 to 50,000
// objects, and the time to build and to tear down the scene. Goals: the cost grows with the
// number of objects, not faster (10,000 at most 12 times 1,000; 50,000 at most 5.5 times
// 10,000), building and tearing down are linear (50,000 at most 5.5 times 10,000), and an
// object of the scene costs at most 600 bytes of heap.
#include <benchmark/benchmark.h>
#include <malloc.h>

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

void BM_TearDownScene(benchmark::State& state) {
    auto device = eng::makeNullRenderDevice(1280, 720);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene =
            std::make_unique<bench::FrameScene>(static_cast<int>(state.range(0)), device.get());
        state.ResumeTiming();
        scene.reset();
    }
}
BENCHMARK(BM_TearDownScene)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Heap bytes the scene holds per object once it has run a frame.
double bytesPerObject(int objects) {
    auto device = eng::makeNullRenderDevice(1280, 720);
    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    auto scene = std::make_unique<bench::FrameScene>(objects, device.get());
    for (int i = 0; i < 3; ++i) scene->world.step(1.0f / 60);
    const std::size_t after = mallinfo2().uordblks;
    return static_cast<double>(after - before) / objects;
}

}  // namespace

// Defined with the render benchmarks when the SDL backend is built.
void reportRenderGoals(const bench::RatioReporter& reporter);

int main(int argc, char** argv) {
    std::vector<std::string> keep;
    std::vector<char*> args = bench::withRepetitions(argc, argv, 5, keep);
    int n = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    bench::RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::reportRatio(reporter, "frame: 10,000 objects / 1,000", "BM_FrameWithoutPixels/10000",
                       "BM_FrameWithoutPixels/1000", 12.0);
    bench::reportRatio(reporter, "frame: 50,000 objects / 10,000", "BM_FrameWithoutPixels/50000",
                       "BM_FrameWithoutPixels/10000", 5.5);
    bench::reportRatio(reporter, "building a scene: 50,000 objects / 10,000", "BM_BuildScene/50000",
                       "BM_BuildScene/10000", 5.5);
    bench::reportRatio(reporter, "tearing a scene down: 50,000 objects / 10,000",
                       "BM_TearDownScene/50000", "BM_TearDownScene/10000", 5.5);
    if (reporter.has("BM_FrameWithoutPixels/10000")) {
        const double bytes = bytesPerObject(10000);
        bench::reportGoal("heap per object of a 10,000-object scene (bytes)", bytes, 600,
                          "sprite, box collider, countdown; a tenth moving", " B");
    }
    reportRenderGoals(reporter);
    benchmark::Shutdown();
    return 0;
}
