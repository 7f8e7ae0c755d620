#pragma once
// A synthetic farm-like scene for frame benchmarks: N sprite objects with box colliders, one in
// ten carrying a body and moving, each running a one-second countdown sequence like a plot.
#include <memory>

#include "engine/core/world.h"
#include "engine/render/render_device.h"

namespace bench {

struct FrameScene {
    explicit FrameScene(int objects, eng::RenderDevice* device);
    ~FrameScene();
    eng::World world;
};

}  // namespace bench
