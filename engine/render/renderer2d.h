#pragma once
// Draws the world's sprites and canvases into a render device in the render phase: sorted by
// sorting layer, sorting order, then depth (further first), then registration order; sprites
// outside the camera view are skipped. Overlay canvases follow, on top of everything.
// The per-frame path reuses its buffers, so a steady scene allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/render/drawable2d.h"
#include "engine/render/render_device.h"

namespace eng {

class SpriteRenderer;

class Renderer2D : public Subsystem {
  public:
    explicit Renderer2D(RenderDevice* device = nullptr);
    ~Renderer2D() override;

    // Also the device its world's picture sizes come from (render_context.h).
    void setDevice(RenderDevice* device);
    RenderDevice* device() const { return device_; }

    Color clearColor{0, 0, 0, 1};
    // When set, each render is bracketed by beginFrame(clearColor) and endFrame().
    bool managesFrame = true;

    void render(World& world) override;
    int order() const override { return 1000; }

    std::size_t lastDrawnSprites() const { return drawnSprites_; }
    std::size_t lastCulledSprites() const { return culledSprites_; }

  private:
    struct Item {
        DrawSortKey key;
        std::uint32_t index;  // into sprites_ or drawables_
        bool sprite;
    };
    struct SpriteDraw {
        SpriteRenderer* renderer;
        Rect dst;
        float degrees;
        bool flipX, flipY;
    };
    void sortItems(std::vector<Item>& items);
    void drawItems(const std::vector<Item>& items, RenderDevice& device, const Camera& camera);

    RenderDevice* device_ = nullptr;
    std::vector<Item> items_;
    std::vector<Item> overlayItems_;
    std::vector<SpriteDraw> sprites_;
    std::vector<Drawable2D*> drawables_;
    std::size_t drawnSprites_ = 0, culledSprites_ = 0;
};

}  // namespace eng
