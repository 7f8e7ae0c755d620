// Steps the frame benchmark's scene outside the benchmark library, for profilers: builds N
// objects, runs W frames to settle, then F frames between two marks a profiler can toggle on
// (callgrind: --toggle-collect=probeFrames). Usage: velmora-frame-probe N [W] [F]
#include <cstdio>
#include <cstdlib>

#include "engine/render/render_device.h"
#include "frame_scene.h"

// Not inlined, so a profiler can name it.
[[gnu::noinline]] void probeFrames(bench::FrameScene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.world.step(1.0f / 60);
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
    bench::FrameScene scene(objects, device.get());
    for (int i = 0; i < settle; ++i) scene.world.step(1.0f / 60);
    probeFrames(scene, frames);
    std::printf("%d objects, %d frames after %d\n", objects, frames, settle);
    return 0;
}
