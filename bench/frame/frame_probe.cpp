// Steps the frame benchmark's scene outside the benchmark library, for profilers: builds N
// objects, runs W frames to settle, then F frames, then tears the scene down, each in a function
// a profiler can collect alone (callgrind: --toggle-collect=probeFrames, probeBuild or
// probeTearDown). Usage: velmora-frame-probe N [W] [F]
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/render/render_device.h"
#include "frame_scene.h"

// Not inlined, so a profiler can name it.
[[gnu::noinline]] void probeFrames(bench::FrameScene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.world.step(1.0f / 60);
}

[[gnu::noinline]] std::unique_ptr<bench::FrameScene> probeBuild(int objects,
                                                                eng::RenderDevice* device) {
    return std::make_unique<bench::FrameScene>(objects, device);
}

[[gnu::noinline]] void probeTearDown(std::unique_ptr<bench::FrameScene> scene) {
    scene.reset();
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s objects [settle-frames] [frames]\n", argv[0]);
        return 2;
    }
    const int objects = std::atoi(argv[1]);
    const int settle = argc > 2 ? std::atoi(argv[2]) : 120;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 60;
    auto device = eng::makeNullRenderDevice(1280, 720);
    auto scene = probeBuild(objects, device.get());
    for (int i = 0; i < settle; ++i) scene->world.step(1.0f / 60);
    probeFrames(*scene, frames);
    probeTearDown(std::move(scene));
    std::printf("%d objects, %d frames after %d\n", objects, frames, settle);
    return 0;
}
