#pragma once
// Draws the world's sprites and canvases into a render device in the render phase: sorted by
// sorting layer, sorting order, then depth (further first), then registration order; sprites
// outside the camera view are skipped. Overlay canvases follow, on top of everything.
// The bottom run of sprites that drew the same as in the frame before (the ground, under a
// still camera) is kept by devices that can in a cached layer, drawn again only when one of
// them changes on screen (the camera moves or zooms, a plot is watered).
// The per-frame path reuses its buffers, so a steady scene allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string>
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
    // When set, the still bottom run of sprites is kept in the device's cached layer.
    bool cachesStillGround = true;

    void render(World& world) override;
    int order() const override { return 1000; }

    std::size_t lastDrawnSprites() const { return drawnSprites_; }
    std::size_t lastCulledSprites() const { return culledSprites_; }
    // Sprites in the cached layer this frame (0: none), and how often it was drawn again.
    std::size_t cachedLayerSprites() const { return layerCount_; }
    std::size_t cachedLayerBuilds() const { return layerBuilds_; }
    // Frames the bottom run must stay longer than the layer before the layer grows over it.
    static constexpr int kGrowFrames = 8;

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
    // What a sprite looks like on screen, to tell whether it changed.
    struct SpriteLook {
        std::string sprite;
        Rect dst;
        float degrees;
        Color tint;
        bool flipX, flipY;
        bool operator==(const SpriteLook&) const = default;
    };
    // Last frame's keys and the order they sorted into.
    struct SortMemo {
        std::vector<DrawSortKey> keys;
        std::vector<std::uint32_t> order;
        std::vector<Item> sorted;
    };
    void sortItems(std::vector<Item>& items, SortMemo& memo);
    void drawItems(const std::vector<Item>& items, std::size_t from, RenderDevice& device,
                   const Camera& camera);
    void drawSprite(const Item& item, RenderDevice& device);
    // Draws the items, the bottom run from the cached layer where the device keeps one.
    void drawWorld(RenderDevice& device, const Camera& camera);

    RenderDevice* device_ = nullptr;
    std::vector<Item> items_;
    std::vector<Item> overlayItems_;
    std::vector<SpriteDraw> sprites_;
    std::vector<Drawable2D*> drawables_;
    std::size_t drawnSprites_ = 0, culledSprites_ = 0;
    SortMemo worldSort_, overlaySort_;
    std::vector<SpriteLook> looks_, lastLooks_;  // the bottom run of sprites, this and last frame
    std::vector<SpriteLook> layerLooks_;         // what the cached layer holds
    std::size_t layerCount_ = 0, layerBuilds_ = 0;
    int growFrames_ = 0;
};

}  // namespace eng
