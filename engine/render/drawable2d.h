#pragma once
// Something besides a sprite that takes its place in the sorted draw: a canvas. Overlay
// drawables come after the whole world, sorted among themselves by the same key.
#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/registry.h"
#include "engine/render/render_device.h"

namespace eng {

struct DrawSortKey {
    int layer = 0;  // SortingLayers order
    int order = 0;
    float z = 0;  // further (larger z) first
    std::uint64_t seq = 0;
    bool operator==(const DrawSortKey&) const = default;
};

inline bool drawsBefore(const DrawSortKey& a, const DrawSortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
}

class Drawable2D {
  public:
    virtual ~Drawable2D() = default;
    // False skips it this frame (inactive, or drawn by another).
    virtual bool drawable() const = 0;
    virtual bool overlay() const = 0;
    virtual DrawSortKey sortKey() = 0;
    virtual void draw(RenderDevice& device, const Camera& camera) = 0;

    RegistryHook& registryHook(Registry<Drawable2D>*) { return drawHook_; }
    std::uint64_t drawRegistrationSeq() const { return drawHook_.seq(); }

  private:
    RegistryHook drawHook_;
};

}  // namespace eng
