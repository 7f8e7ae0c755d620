/*
 * Gives a tree of controls its root rectangle and its mapping from canvas units to screen pixels,
 * and enters the canvas among the world's drawables. Enabling joins two registries, one for
 * canvases and one for 2D drawables; disabling or destruction leaves both. rootNode() derives the
 * mapping from the object's transform for a world canvas, otherwise from the screen size and
 * screenScale().
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_painter.h"

namespace eng {

Canvas::~Canvas() {
    Registry<Canvas>::leave(this);
    Registry<Drawable2D>::leave(this);
}

void Canvas::fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("scaleMode", scaleMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
}

void Canvas::onEnable() {
    Registry<Canvas>::join(world(), this);
    Registry<Drawable2D>::join(world(), this);
}

void Canvas::onDisable() {
    Registry<Canvas>::leave(this);
    Registry<Drawable2D>::leave(this);
}

float Canvas::screenScale() const {
    const Camera& cam = Camera::of(world());
    if (scaleMode == "constant") return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float sx = cam.screenWidth / referenceResolution.x;
    float sy = cam.screenHeight / referenceResolution.y;
    // Keeps zero and negative ratios away from the logarithms below and from the divisions by the
    // scale in rootNode().
    if (sx <= 0 || sy <= 0) return 1.0f;
    if (scaleMode == "match") {
        float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Blending logarithms gives a geometric mean: with sx = 2, sy = 1 and t = 0.5 the scale is
        // about 1.41, not 1.5.
        return std::exp(std::log(sx) * (1 - t) + std::log(sy) * t);
    }
    return std::min(sx, sy);
}

UINode Canvas::rootNode() const {
    const Camera& cam = Camera::of(world());
    UINode node;
    if (worldSpace()) {
        const UIRect* r = gameObject().getComponent<UIRect>();
        Vec2 size = r ? r->sizeDelta : referenceResolution;
        Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
        const Transform& t = gameObject().transform();
        Vec3 at = cam.worldToScreen(t.position());
        Vec3 ls = t.lossyScale();
        float ppu = cam.pixelsPerUnit();
        // The minus sign flips the axis: y grows upwards in canvas units and downwards in screen
        // pixels.
        node.frame.scale = {ppu * ls.x, -ppu * ls.y};
        node.frame.offset = {at.x, at.y};
        // The pivot is the local origin: a 100 by 50 canvas with a centred pivot starts at (-50,
        // -25).
        node.min = {-size.x * pivot.x, -size.y * pivot.y};
        node.size = size;
        return node;
    }
    float s = screenScale();
    node.frame.scale = {s, -s};
    node.frame.offset = {0, static_cast<float>(cam.screenHeight)};
    node.min = {0, 0};
    // A 1920x720 screen with the default 1280x720 reference has s = min(1.5, 1) = 1, so the root
    // is 1920 units wide, not 1280.
    node.size = {cam.screenWidth / s, cam.screenHeight / s};
    return node;
}

bool Canvas::isRoot() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

bool Canvas::drawable() const {
    return isActiveAndEnabled() && isRoot();
}

DrawSortKey Canvas::sortKey() {
    return {layerCache_.order(sortingLayer), sortingOrder, transform().position().z,
            drawRegistrationSeq()};
}

void Canvas::draw(RenderDevice& device, const Camera&) {
    paintCanvas(*this, device);
}

}  // namespace eng
