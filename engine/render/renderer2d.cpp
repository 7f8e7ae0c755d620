#include "engine/render/renderer2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

Renderer2D::Renderer2D(RenderDevice* device) : device_(device) {}

Renderer2D::~Renderer2D() = default;

void Renderer2D::setDevice(RenderDevice* device) {
    device_ = device;
}

void Renderer2D::render(World& world) {
    RenderDevice* device = device_;
    if (!device) return;
    Camera& camera = Camera::main();
    // The device is the screen: layout and pointer conversion follow its size.
    if (device->width() > 0 && device->height() > 0) {
        camera.screenWidth = device->width();
        camera.screenHeight = device->height();
    }
    const Rect view = camera.worldView();
    const float ppu = camera.pixelsPerUnit();

    items_.clear();
    overlayItems_.clear();
    sprites_.clear();
    drawables_.clear();
    drawnSprites_ = culledSprites_ = 0;

    for (SpriteRenderer* sr : Registry<SpriteRenderer>::of(world).items()) {
        GameObject& object = sr->gameObject();
        if (!object.activeInHierarchy() || sr->sprite.empty()) continue;
        const Transform& t = object.transform();
        Vec3 p = t.position();
        Vec3 s = t.lossyScale();
        Vec2 size = sr->worldSize(device);
        float w = size.x * s.x, h = size.y * s.y;
        float deg = t.rotation();
        if (!spriteBounds(p, w, h, sr->pivot, deg).overlaps(view)) {
            ++culledSprites_;
            continue;
        }
        // The picture's centre, offset from the pivot and turned with the object.
        float ox = (0.5f - sr->pivot.x) * w, oy = (0.5f - sr->pivot.y) * h;
        if (deg != 0) {
            float c = std::cos(deg * kDegToRad), sn = std::sin(deg * kDegToRad);
            float rx = ox * c - oy * sn, ry = ox * sn + oy * c;
            ox = rx;
            oy = ry;
        }
        Vec3 centre = camera.worldToScreen({p.x + ox, p.y + oy, p.z});
        float pw = std::fabs(w) * ppu, ph = std::fabs(h) * ppu;
        // World angles turn counter-clockwise with y up; device angles clockwise with y down.
        sprites_.push_back({sr, Rect{centre.x - pw * 0.5f, centre.y - ph * 0.5f, pw, ph}, -deg,
                            sr->flipX != (w < 0), sr->flipY != (h < 0)});
        DrawSortKey key{sr->sortingLayerOrder(), sr->sortingOrder, p.z, sr->registrationSeq()};
        items_.push_back({key, static_cast<std::uint32_t>(sprites_.size() - 1), true});
    }

    for (Drawable2D* d : Registry<Drawable2D>::of(world).items()) {
        if (!d->drawable()) continue;
        drawables_.push_back(d);
        Item item{d->sortKey(), static_cast<std::uint32_t>(drawables_.size() - 1), false};
        (d->overlay() ? overlayItems_ : items_).push_back(item);
    }

    sortItems(items_);
    sortItems(overlayItems_);
    if (managesFrame) device->beginFrame(clearColor);
    drawItems(items_, *device, camera);
    drawItems(overlayItems_, *device, camera);
    if (managesFrame) device->endFrame();
}

void Renderer2D::sortItems(std::vector<Item>& items) {
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return drawsBefore(a.key, b.key); });
}

void Renderer2D::drawItems(const std::vector<Item>& items, RenderDevice& device,
                           const Camera& camera) {
    for (const Item& item : items) {
        if (!item.sprite) {
            drawables_[item.index]->draw(device, camera);
            continue;
        }
        const SpriteDraw& d = sprites_[item.index];
        device.drawSprite(d.renderer->sprite.name, d.dst, d.degrees, d.renderer->color, d.flipX,
                          d.flipY);
        ++drawnSprites_;
    }
}

}  // namespace eng
