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
    Camera& camera = Camera::of(world);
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

    sortItems(items_, worldSort_);
    sortItems(overlayItems_, overlaySort_);
    if (managesFrame) device->beginFrame(clearColor);
    drawWorld(*device, camera);
    drawItems(overlayItems_, 0, *device, camera);
    if (managesFrame) device->endFrame();
}

void Renderer2D::sortItems(std::vector<Item>& items, SortMemo& memo) {
    // The same keys in the same order as last frame (a still scene) sort the same way.
    const bool same = memo.keys.size() == items.size() &&
                      std::equal(items.begin(), items.end(), memo.keys.begin(),
                                 [](const Item& i, const DrawSortKey& k) { return i.key == k; });
    if (!same) {
        memo.keys.resize(items.size());
        memo.order.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            memo.keys[i] = items[i].key;
            memo.order[i] = static_cast<std::uint32_t>(i);
        }
        std::sort(memo.order.begin(), memo.order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return drawsBefore(memo.keys[a], memo.keys[b]);
        });
    }
    memo.sorted.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) memo.sorted[i] = items[memo.order[i]];
    items.swap(memo.sorted);
}

void Renderer2D::drawWorld(RenderDevice& device, const Camera& camera) {
    if (!cachesStillGround || !device.canCacheLayer()) {
        layerCount_ = 0;
        drawItems(items_, 0, device, camera);
        return;
    }
    // The bottom run: the sprites before the first other drawable.
    std::size_t run = 0;
    looks_.resize(items_.size());
    for (; run < items_.size() && items_[run].sprite; ++run) {
        const SpriteDraw& d = sprites_[items_[run].index];
        SpriteLook& look = looks_[run];
        look.sprite = d.renderer->sprite.name;
        look.dst = d.dst;
        look.degrees = d.degrees;
        look.tint = d.renderer->color;
        look.flipX = d.flipX;
        look.flipY = d.flipY;
    }
    looks_.resize(run);
    auto samePrefix = [](const std::vector<SpriteLook>& a, const std::vector<SpriteLook>& b) {
        return static_cast<std::size_t>(
            std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    };
    const std::size_t unchanged = samePrefix(looks_, lastLooks_);
    const bool layerHolds = layerCount_ > 0 && !device.cachedLayerStale() &&
                            samePrefix(looks_, layerLooks_) >= layerCount_;
    growFrames_ = layerHolds && unchanged > layerCount_ ? growFrames_ + 1 : 0;
    if (!layerHolds || growFrames_ >= kGrowFrames) {
        // Draw the layer again over the sprites that held still since the last frame.
        layerCount_ = 0;
        growFrames_ = 0;
        if (cachesStillGround && unchanged > 0 && device.beginCachedLayer(clearColor)) {
            for (std::size_t i = 0; i < unchanged; ++i) drawSprite(items_[i], device);
            device.endCachedLayer();
            layerLooks_.assign(looks_.begin(), looks_.begin() + static_cast<long>(unchanged));
            layerCount_ = unchanged;
            ++layerBuilds_;
        }
    }
    std::size_t from = 0;
    if (layerCount_ > 0 && device.drawCachedLayer()) {
        from = layerCount_;
        drawnSprites_ += layerCount_;
    } else {
        layerCount_ = 0;
    }
    drawItems(items_, from, device, camera);
    lastLooks_.swap(looks_);
}

void Renderer2D::drawSprite(const Item& item, RenderDevice& device) {
    const SpriteDraw& d = sprites_[item.index];
    device.drawSprite(d.renderer->sprite.name, d.dst, d.degrees, d.renderer->color, d.flipX,
                      d.flipY);
}

void Renderer2D::drawItems(const std::vector<Item>& items, std::size_t from, RenderDevice& device,
                           const Camera& camera) {
    for (std::size_t i = from; i < items.size(); ++i) {
        const Item& item = items[i];
        if (!item.sprite) {
            drawables_[item.index]->draw(device, camera);
            continue;
        }
        drawSprite(item, device);
        ++drawnSprites_;
    }
}

}  // namespace eng
