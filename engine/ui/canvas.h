#pragma once
// Root of a tree of screen controls. Screen canvases lay out in canvas units scaled from a
// reference resolution, so one layout fits phones of any size: the root rectangle spans the
// whole screen. renderMode:
//   "overlay" - drawn after the world, on top of everything (canvases sorted among themselves);
//   "camera"  - screen-sized, but sorted with the world's sprites by sortingLayer/sortingOrder;
//   "world"   - placed in the world at the object (its UIRect gives size and pivot; one canvas
//               unit is one world unit before the object's scale), sorted with the sprites.
// A canvas inside another canvas's tree is laid out and drawn as part of that tree.
#include <string>

#include "engine/core/component.h"
#include "engine/render/drawable2d.h"
#include "engine/render/registry.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class Canvas : public ComponentT<Canvas>, public Drawable2D {
  public:
    static constexpr const char* kTypeName = "Canvas";

    std::string renderMode = "overlay";
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Vec2 referenceResolution{1280, 720};
    // "fit": the reference area fits inside the screen; "match": blends between matching the
    // width (0) and the height (1) by matchWidthOrHeight; "constant": scaleFactor.
    std::string scaleMode = "fit";
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;

    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    bool worldSpace() const { return renderMode == "world"; }
    // Screen pixels per canvas unit of a screen canvas.
    float screenScale() const;
    UINode rootNode() const;
    // True for a canvas with no canvas above it.
    bool isRoot() const;

    // Drawable2D
    bool drawable() const override;
    bool overlay() const override { return renderMode != "world" && renderMode != "camera"; }
    DrawSortKey sortKey() override;
    void draw(RenderDevice& device, const Camera& camera) override;

    using Drawable2D::registryHook;
    RegistryHook& registryHook(Registry<Canvas>*) { return hook_; }

  private:
    RegistryHook hook_;
    SortingLayerCache layerCache_;
};

}  // namespace eng
