#pragma once
// Draws the world's sprites and canvases into a render device in the render phase: sorted by
// sorting layer, sorting order, then depth (further first), then registration order; sprites
// outside the camera view are skipped. Overlay canvases follow, on top of everything.
// The bottom run of sprites (the ground, up to the first canvas in the order) is kept by
// devices that can in a cached layer. A frame draws again only the parts of it that changed:
// where a sprite moved, changed or came and went, and the strip a pan brings into view after the
// layer scrolled by whole pixels (sprites are placed with the camera on whole pixels, so a pan
// moves them all alike). While the camera zooms the layer is shown scaled, the border it leaves
// drawn from the sprites; once the size has held the layer is made over from that picture and
// drawn again exactly a band a frame, as its pictures are painted at the new size. Parts drawn
// with stand-in pictures are drawn again the same way.
// A frame that would draw exactly what the one before drew does no pixel work at all.
// The per-frame path reuses its buffers, so a steady scene allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable2d.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_list.h"

namespace eng {

class SpriteRenderer;

class Renderer2D : public Subsystem, public TransformWatcher {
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
    // When set, a frame that would draw what the last one drew shows that one again.
    bool repeatsStillFrames = true;

    void installed(World& world) override;
    void render(World& world) override;
    void moved(GameObject& object) override { moved_.emplace_back(&object); }
    int order() const override { return 1000; }

    std::size_t lastDrawnSprites() const { return drawnSprites_; }
    std::size_t lastCulledSprites() const { return culledSprites_; }
    // Sprites in the cached layer this frame (0: none), how often it was drawn whole, and how
    // often in parts (changed sprites, a pan's strip).
    std::size_t cachedLayerSprites() const { return layerValid_ ? layerLooks_.size() : 0; }
    std::size_t cachedLayerBuilds() const { return layerBuilds_; }
    std::size_t cachedLayerUpdates() const { return layerUpdates_; }
    // Frames shown again without drawing since nothing changed.
    std::size_t repeatedFrames() const { return repeatedFrames_; }
    bool lastFrameRepeated() const { return lastRepeated_; }
    // Frames a new zoom must hold before the layer is made over at it; rows of the bands it is
    // then drawn again in, about one a frame; frames a rough part waits for its pictures at most.
    static constexpr int kZoomSettleFrames = 3;
    static constexpr int kRoughRows = 48;
    static constexpr int kRoughWaitFrames = 30;
    // The thickest border a zoom out leaves drawn from the sprites, in pixels.
    static constexpr float kZoomBorderPixels = 8;
    // Parts of the layer still to be drawn again exactly (after a zoom, or stand-in pictures).
    std::size_t roughParts() const { return rough_.size(); }

  private:
    struct Item {
        DrawSortKey key;
        std::uint32_t index;  // into sprites_ or drawables_
        bool sprite;
    };
    struct SpriteDraw {
        const SpriteRenderer* renderer;
        const std::string* picture;  // the world's one copy of the name
        Color tint;
        Rect dst, place;  // on screen, and in world pixels
        float degrees;
        bool flipX, flipY;
    };
    // What a sprite looks like, placed in world pixels (the screen without the camera's
    // offset), to tell whether it changed while the camera pans.
    struct SpriteLook {
        const SpriteRenderer* renderer;
        const std::string* sprite;  // names are kept once per world: equal names, equal pointers
        Rect place;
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
    enum class LayerWork { None, Build, Update, Zoom, Rescale };

    void sortItems(std::vector<Item>& items, SortMemo& memo);
    void drawItems(const std::vector<Item>& items, std::size_t from, DrawList& list,
                   const Camera& camera);
    void drawSprite(const Item& item, RenderDevice& device);
    // The looks of the bottom run; its length.
    std::size_t collectRun();
    // What the layer needs this frame; fills dirty_ for an update.
    LayerWork planLayer(RenderDevice& device);
    // Marks the screen parts where the run differs from the layer.
    void markChanges(RenderDevice& device, int dx, int dy);
    void addDirty(const Rect& part, std::size_t from);
    void applyLayer(LayerWork work, RenderDevice& device);
    bool buildLayer(RenderDevice& device);
    bool updateLayer(RenderDevice& device);
    void showZoomedLayer(RenderDevice& device);
    // The layer made over at this zoom from its own picture scaled, and the border a zoom out
    // left; its parts are then drawn again exactly, a band a frame (refineRough).
    bool rescaleLayer(RenderDevice& device);
    void refineRough(RenderDevice& device);
    // The whole layer rough, in bands.
    void markRoughBands(const RenderDevice& device);
    // Where the layer's picture lies on screen at this zoom.
    Rect zoomedLayerPlace(const RenderDevice& device) const;
    // Draws the run's sprites into the parts of the screen outside dst.
    void drawBorder(const Rect& dst, RenderDevice& device);
    void drawRunDirectly(RenderDevice& device);
    // Draws the run's sprites that touch part.
    void drawRunWithin(const Rect& part, RenderDevice& device);
    Rect screenOf(const Rect& place) const {
        return {place.x + originX_, place.y + originY_, place.w, place.h};
    }

    // Marks stale the records of the sprites on and under what moved.
    void forgetMovedPoses(World& world);
    // Reads a stale sprite into its record.
    void refresh(SpriteRenderer& sprite, SpriteRecord& record, SpriteList& list,
                 RenderDevice& device);

    RenderDevice* device_ = nullptr;
    World* world_ = nullptr;
    // The device and sorting layers the records were read for.
    const RenderDevice* recordsDevice_ = nullptr;
    unsigned recordsLayers_ = ~0u;
    std::vector<Ref<GameObject>> moved_, movedNow_;
    std::vector<Item> items_;
    std::vector<Item> overlayItems_;
    std::vector<SpriteDraw> sprites_;
    std::vector<Drawable2D*> drawables_;
    std::size_t drawnSprites_ = 0, culledSprites_ = 0;
    SortMemo worldSort_, overlaySort_;
    // The camera on whole pixels: world pixels to screen.
    float ppu_ = 1, originX_ = 0, originY_ = 0;
    int offsetX_ = 0, offsetY_ = 0;
    // The bottom run this frame, and what the cached layer holds.
    std::vector<SpriteLook> looks_, layerLooks_;
    // The run's sprites by renderer, to find where one went: (renderer, place in the run).
    std::vector<std::pair<const SpriteRenderer*, std::uint32_t>> runIndex_;
    bool layerValid_ = false;
    float layerPpu_ = 0;
    int layerOffsetX_ = 0, layerOffsetY_ = 0;
    int layerDx_ = 0, layerDy_ = 0;  // this frame's scroll
    float lastPpu_ = 0;
    int zoomHeld_ = 0;
    std::vector<Rect> dirty_;  // screen parts of the layer to draw again
    // Parts of the layer drawn roughly: its picture from another zoom, or stand-in pictures
    // while sizes were being painted; each with the frames it has waited for its pictures.
    struct RoughPart {
        Rect part;
        int waited;
    };
    std::vector<RoughPart> rough_;
    void markRough(const Rect& part) { rough_.push_back({part, 0}); }
    // An opaque unchanged sprite's span across a band of rows, with its place in the run now
    // and in the layer.
    struct Cover {
        float x0, x1;
        int newIndex, oldIndex;
    };
    std::vector<std::vector<Cover>> bandCovers_;
    // A sprite that changed: its look now or in the layer (old), and its place in that run.
    struct Change {
        const SpriteLook* look;
        int index;
        bool old;
    };
    std::vector<Change> changes_;
    std::vector<std::pair<int, int>> kept_;  // unchanged sprites: place now, place in the layer
    std::vector<std::pair<float, float>> spans_;
    std::size_t layerBuilds_ = 0, layerUpdates_ = 0, repeatedFrames_ = 0;
    // What the frame draws over the layer, this frame and last.
    DrawList above_, lastAbove_;
    bool lastRepeated_ = false, lastDrawnWhole_ = false;
};

}  // namespace eng
