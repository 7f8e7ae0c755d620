/*
 * Holds what a sprite looks like and works out its size, world rectangle and sort key. Enabling it
 * joins the world's sprite list, disabling or destroying it leaves. In between, each setter that
 * really changes a value marks the sprite's record stale, which is how the change reaches the
 * renderer. Size comes from the explicit value or else from the device's picture size, and
 * bounds() adds scale, pivot and rotation.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_list.h"

namespace eng {

// The list pointer, index, sequence number and cached natural size keep their defaults: a copied
// index would point at the other sprite's record. A new look field must be added to this list, or
// copies silently lose it.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : ComponentT(other),
      sprite_(other.sprite_),
      color_(other.color_),
      flipX_(other.flipX_),
      flipY_(other.flipY_),
      sortingOrder_(other.sortingOrder_),
      sortingLayer_(other.sortingLayer_),
      size_(other.size_),
      pivot_(other.pivot_),
      pixelsPerUnit_(other.pixelsPerUnit_) {}

// The list holds a raw pointer to this sprite, so it must be gone from there before the memory is.
// Does nothing when onDisable already took it out.
SpriteRenderer::~SpriteRenderer() {
    SpriteList::leave(*this);
}

void SpriteRenderer::lookChanged() {
    SpriteList::markStale(*this);
}

void SpriteRenderer::setSprite(SpriteRef sprite) {
    // Setting an equal value returns early, so code may call the setters each frame without
    // causing the record to be read again.
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    lookChanged();
}
void SpriteRenderer::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    lookChanged();
}
void SpriteRenderer::setFlipX(bool on) {
    if (on == flipX_) return;
    flipX_ = on;
    lookChanged();
}
void SpriteRenderer::setFlipY(bool on) {
    if (on == flipY_) return;
    flipY_ = on;
    lookChanged();
}
void SpriteRenderer::setSortingLayer(std::string layer) {
    if (layer == sortingLayer_) return;
    sortingLayer_ = std::move(layer);
    lookChanged();
}
void SpriteRenderer::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    lookChanged();
}
void SpriteRenderer::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    lookChanged();
}
void SpriteRenderer::setPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    lookChanged();
}
void SpriteRenderer::setPixelsPerUnit(float ppu) {
    if (ppu == pixelsPerUnit_) return;
    pixelsPerUnit_ = ppu;
    lookChanged();
}

void SpriteRenderer::fields(FieldVisitor& v) {
    // Content sets these before the sprite joins its world's list, which reads them all.
    v("sprite", sprite_);
    v("color", color_);
    v("flipX", flipX_);
    v("flipY", flipY_);
    v("sortingLayer", sortingLayer_);
    v("sortingOrder", sortingOrder_);
    v("size", size_);
    v("pivot", pivot_);
    v("pixelsPerUnit", pixelsPerUnit_);
}

void SpriteRenderer::onEnable() {
    SpriteList::of(world()).join(world(), *this);
}
void SpriteRenderer::onDisable() {
    SpriteList::leave(*this);
}

Vec2 SpriteRenderer::worldSize() {
    // One non-zero side is enough to count as explicit: a size of (2, 0) is returned as it stands,
    // with no height.
    if (size_.x != 0 || size_.y != 0) return size_;
    return worldSize(renderDeviceOf(gameObject().world()));
}

Vec2 SpriteRenderer::worldSize(RenderDevice* device) {
    if (size_.x != 0 || size_.y != 0) return size_;
    if (!infoValid_ || infoDevice_ != device || infoSprite_ != sprite_.name) {
        // Without a device (logic-only runs) a picture counts as 100 px square.
        SpriteInfo info = device ? device->spriteInfo(sprite_.name) : SpriteInfo{true, 100, 100};
        // Zero or a negative value falls back to 100, which also avoids dividing by zero: a 250 px
        // wide picture is then 2.5 units wide.
        float ppu = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 100.0f;
        // A picture the device doesn't find gets size zero.
        naturalSize_ = info.found ? Vec2{info.pixelWidth / ppu, info.pixelHeight / ppu} : Vec2{};
        infoSprite_ = sprite_.name;
        infoDevice_ = device;
        infoValid_ = true;
    }
    return naturalSize_;
}

Rect spriteBounds(Vec3 p, float w, float h, Vec2 pivot, float deg) {
    // Corners relative to the position, before rotation.
    float x0 = -pivot.x * w, x1 = x0 + w, y0 = -pivot.y * h, y1 = y0 + h;
    // A mirrored picture has its corners swapped, hence min and fabs: w = -2 with pivot 0.5 gives
    // x0 = 1 and x1 = -1, so the rectangle starts at p.x - 1 and is 2 wide.
    if (deg == 0) {
        return {p.x + std::min(x0, x1), p.y + std::min(y0, y1), std::fabs(w), std::fabs(h)};
    }
    float rad = deg * 3.14159265358979f / 180.0f, c = std::cos(rad), sn = std::sin(rad);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // Turns all four corners about the pivot and keeps the extremes. A 2 x 1 picture with a
    // centred pivot turned by 90 degrees spans -0.5..0.5 by -1..1, so it covers 1 x 2.
    for (float cx : {x0, x1})
        for (float cy : {y0, y1}) {
            float rx = cx * c - cy * sn, ry = cx * sn + cy * c;
            minX = std::min(minX, rx);
            maxX = std::max(maxX, rx);
            minY = std::min(minY, ry);
            maxY = std::max(maxY, ry);
        }
    return {p.x + minX, p.y + minY, maxX - minX, maxY - minY};
}

Rect SpriteRenderer::bounds() {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    Vec2 sz = worldSize();
    return spriteBounds(t.position(), sz.x * s.x, sz.y * s.y, pivot_, t.rotation());
}

DrawSortKey SpriteRenderer::sortKey() {
    // The sequence number is 0 until the sprite first joins a list.
    return {sortingLayerOrder(), sortingOrder_, transform().position().z, seq_};
}

}  // namespace eng
