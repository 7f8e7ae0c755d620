#pragma once
// A picture in the world. Its size defaults to the picture's natural pixel size divided by
// pixelsPerUnit; the object's scale and rotation apply, and a negative x scale mirrors it.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/drawable2d.h"
#include "engine/render/registry.h"
#include "engine/render/sorting_layers.h"

namespace eng {

// World rectangle of a w x h picture (scale applied, negative = mirrored) whose pivot sits at
// position, turned by degrees about it.
Rect spriteBounds(Vec3 position, float w, float h, Vec2 pivot, float degrees);

class SpriteRenderer : public ComponentT<SpriteRenderer> {
  public:
    static constexpr const char* kTypeName = "SpriteRenderer";

    SpriteRef sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Vec2 size{0, 0};         // world units before scale; zero: natural size
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the picture, placed at the object's position
    float pixelsPerUnit = 100;

    SpriteRenderer() { addRole(kSpriteRole); }
    SpriteRenderer(const SpriteRenderer&) = default;
    ~SpriteRenderer() override;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // Size in world units before the object's scale, from its world's device (or the given one).
    Vec2 worldSize();
    Vec2 worldSize(RenderDevice* device);
    // Axis-aligned world rectangle covering the drawn picture.
    Rect bounds();
    int sortingLayerOrder() { return layerCache_.order(sortingLayer); }
    DrawSortKey sortKey();

    RegistryHook& registryHook(Registry<SpriteRenderer>*) { return hook_; }
    std::uint64_t registrationSeq() const { return hook_.seq(); }

    // The object's world pose as the renderer last read it; forgotten when the object (or one
    // above it) moves, so a still sprite never walks its transforms. Not copied.
    struct CachedPose {
        CachedPose() = default;
        CachedPose(const CachedPose&) {}
        CachedPose& operator=(const CachedPose&) {  // NOLINT(bugprone-unhandled-self-assignment)
            valid = false;
            return *this;
        }
        Vec3 position;
        Vec3 scale;
        float degrees = 0;
        bool valid = false;
    };
    CachedPose& cachedPose() { return pose_; }

  private:
    CachedPose pose_;
    RegistryHook hook_;
    SortingLayerCache layerCache_;
    std::string infoSprite_;
    const void* infoDevice_ = nullptr;
    bool infoValid_ = false;
    Vec2 naturalSize_{1, 1};
};

}  // namespace eng
