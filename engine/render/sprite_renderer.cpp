#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_context.h"

namespace eng {

SpriteRenderer::~SpriteRenderer() {
    Registry<SpriteRenderer>::leave(this);
}

void SpriteRenderer::fields(FieldVisitor& v) {
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
    v("size", size);
    v("pivot", pivot);
    v("pixelsPerUnit", pixelsPerUnit);
}

void SpriteRenderer::onEnable() {
    pose_.valid = false;  // it may have moved while it was out of the list
    Registry<SpriteRenderer>::join(world(), this);
}
void SpriteRenderer::onDisable() {
    Registry<SpriteRenderer>::leave(this);
}

Vec2 SpriteRenderer::worldSize() {
    if (size.x != 0 || size.y != 0) return size;
    return worldSize(renderDeviceOf(gameObject().world()));
}

Vec2 SpriteRenderer::worldSize(RenderDevice* device) {
    if (size.x != 0 || size.y != 0) return size;
    if (!infoValid_ || infoDevice_ != device || infoSprite_ != sprite.name) {
        // Without a device (logic-only runs) a picture counts as 100 px square.
        SpriteInfo info = device ? device->spriteInfo(sprite.name) : SpriteInfo{true, 100, 100};
        float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
        naturalSize_ = info.found ? Vec2{info.pixelWidth / ppu, info.pixelHeight / ppu} : Vec2{};
        infoSprite_ = sprite.name;
        infoDevice_ = device;
        infoValid_ = true;
    }
    return naturalSize_;
}

Rect spriteBounds(Vec3 p, float w, float h, Vec2 pivot, float deg) {
    // Corners relative to the position, before rotation.
    float x0 = -pivot.x * w, x1 = x0 + w, y0 = -pivot.y * h, y1 = y0 + h;
    if (deg == 0) {
        return {p.x + std::min(x0, x1), p.y + std::min(y0, y1), std::fabs(w), std::fabs(h)};
    }
    float rad = deg * 3.14159265358979f / 180.0f, c = std::cos(rad), sn = std::sin(rad);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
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
    return spriteBounds(t.position(), sz.x * s.x, sz.y * s.y, pivot, t.rotation());
}

DrawSortKey SpriteRenderer::sortKey() {
    return {sortingLayerOrder(), sortingOrder, transform().position().z, hook_.seq()};
}

}  // namespace eng
