#pragma once
// A picture in the world. Its size defaults to the picture's natural pixel size divided by
// pixelsPerUnit; the object's scale and rotation apply, and a negative x scale mirrors it.
// Its look is set through setters, which tell the renderer it changed: the renderer reads a
// sprite only after a setter or a move, never each frame to find out.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/drawable2d.h"
#include "engine/render/sorting_layers.h"

namespace eng {

class SpriteList;

// World rectangle of a w x h picture (scale applied, negative = mirrored) whose pivot sits at
// position, turned by degrees about it.
Rect spriteBounds(Vec3 position, float w, float h, Vec2 pivot, float degrees);

class SpriteRenderer : public ComponentT<SpriteRenderer> {
  public:
    static constexpr const char* kTypeName = "SpriteRenderer";

    SpriteRenderer() { addRole(kSpriteRole); }
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite);
    const Color& color() const { return color_; }
    void setColor(Color color);
    bool flipX() const { return flipX_; }
    void setFlipX(bool on);
    bool flipY() const { return flipY_; }
    void setFlipY(bool on);
    const std::string& sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(std::string layer);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    // World units before scale; zero: natural size.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    // 0..1 of the picture, placed at the object's position.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float ppu);

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // Size in world units before the object's scale, from its world's device (or the given one).
    Vec2 worldSize();
    Vec2 worldSize(RenderDevice* device);
    // Axis-aligned world rectangle covering the drawn picture.
    Rect bounds();
    int sortingLayerOrder() const { return SortingLayers::order(sortingLayer_); }
    DrawSortKey sortKey();

    std::uint64_t registrationSeq() const { return seq_; }

  private:
    friend class SpriteList;
    // Tells the list the renderer reads this sprite again.
    void lookChanged();

    SpriteRef sprite_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool infoValid_ = false;
    int sortingOrder_ = 0;
    std::string sortingLayer_ = "Default";
    Vec2 size_{0, 0};
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    // Its place in the world's sprite list (not copied: a copy starts outside it).
    SpriteList* list_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint64_t seq_ = 0;
    // The natural size, for the picture and device it was asked of.
    std::string infoSprite_;
    const void* infoDevice_ = nullptr;
    Vec2 naturalSize_{1, 1};
};

}  // namespace eng
