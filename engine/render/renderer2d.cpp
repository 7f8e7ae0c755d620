#include "engine/render/renderer2d.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_list.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Changed parts are gathered in bands of this many rows.
constexpr int kBand = 8;
// Past this share of the screen to draw again, the layer is drawn whole.
constexpr float kUpdateShare = 0.5f;

// The screen area a sprite's pixels may touch: turned ones reach out to their diagonal; one
// pixel more for rounding.
Rect reach(const Rect& r, float degrees) {
    if (std::fmod(degrees, 360.0f) != 0) {
        float half = std::sqrt(r.w * r.w + r.h * r.h) * 0.5f;
        float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
        return {cx - half - 1, cy - half - 1, 2 * half + 2, 2 * half + 2};
    }
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

bool touches(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

Renderer2D::Renderer2D(RenderDevice* device) : device_(device) {}

Renderer2D::~Renderer2D() {
    if (world_) world_->unwatchTransforms(this);
}

void Renderer2D::installed(World& world) {
    world_ = &world;
    world.watchTransforms(this);
}

namespace {
void forgetPoses(GameObject& object) {
    for (const auto& c : object.components())
        if (c->hasRole(Component::kSpriteRole))
            SpriteList::markStale(*static_cast<SpriteRenderer*>(c.get()));
    for (const auto& child : object.children()) forgetPoses(*child);
}
}  // namespace

void Renderer2D::forgetMovedPoses(World& world) {
    movedNow_.swap(moved_);
    for (const Ref<GameObject>& r : movedNow_)
        if (GameObject* o = r.get()) world.seenMoved(*o, this);
    for (const Ref<GameObject>& r : movedNow_)
        if (GameObject* o = r.get()) forgetPoses(*o);
    movedNow_.clear();
}

void Renderer2D::refresh(SpriteRenderer& sr, SpriteRecord& rec, SpriteList& list,
                         RenderDevice& device) {
    const std::string& name = sr.sprite().name;
    if (!rec.picture || *rec.picture != name) rec.picture = list.intern(name);
    rec.tint = sr.color();
    rec.flipX = sr.flipX();
    rec.flipY = sr.flipY();
    rec.layer = sr.sortingLayerOrder();
    rec.order = sr.sortingOrder();
    rec.seq = sr.registrationSeq();
    rec.pivot = sr.pivot();
    const Transform& t = sr.transform();
    rec.position = t.position();
    const Vec3 s = t.lossyScale();
    rec.degrees = t.rotation();
    const Vec2 size = sr.worldSize(&device);
    rec.w = size.x * s.x;
    rec.h = size.y * s.y;
    rec.stale = false;
}

void Renderer2D::setDevice(RenderDevice* device) {
    device_ = device;
    layerValid_ = false;
    lastDrawnWhole_ = false;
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
    // The camera on whole pixels, so a pan moves every picture by the same whole pixels.
    ppu_ = camera.pixelsPerUnit();
    offsetX_ = static_cast<int>(std::lround(camera.position.x * ppu_));
    offsetY_ = static_cast<int>(std::lround(camera.position.y * ppu_));
    originX_ = camera.screenWidth * 0.5f - static_cast<float>(offsetX_);
    originY_ = camera.screenHeight * 0.5f + static_cast<float>(offsetY_);
    Camera placed = camera;
    placed.position.x = static_cast<float>(offsetX_) / ppu_;
    placed.position.y = static_cast<float>(offsetY_) / ppu_;
    const Rect view = placed.worldView();

    items_.clear();
    overlayItems_.clear();
    sprites_.clear();
    drawables_.clear();
    drawnSprites_ = culledSprites_ = 0;

    forgetMovedPoses(world);
    SpriteList& list = SpriteList::of(world);
    // Natural sizes come from the device, layer orders from the layer list.
    if (recordsDevice_ != device || recordsLayers_ != SortingLayers::revision()) {
        list.markAllStale();
        recordsDevice_ = device;
        recordsLayers_ = SortingLayers::revision();
    }
    // Listed sprites are enabled on active objects: they leave the list when either changes.
    for (std::size_t i = 0; i < list.size(); ++i) {
        SpriteRecord& rec = list.record(i);
        if (rec.stale) refresh(list.sprite(i), rec, list, *device);
        if (rec.picture->empty()) continue;
        const Vec3 p = rec.position;
        const float w = rec.w, h = rec.h, deg = rec.degrees;
        if (!spriteBounds(p, w, h, rec.pivot, deg).overlaps(view)) {
            ++culledSprites_;
            continue;
        }
        // The picture's centre, offset from the pivot and turned with the object.
        float ox = (0.5f - rec.pivot.x) * w, oy = (0.5f - rec.pivot.y) * h;
        if (deg != 0) {
            float c = std::cos(deg * kDegToRad), sn = std::sin(deg * kDegToRad);
            float rx = ox * c - oy * sn, ry = ox * sn + oy * c;
            ox = rx;
            oy = ry;
        }
        float pw = std::fabs(w) * ppu_, ph = std::fabs(h) * ppu_;
        Rect place{(p.x + ox) * ppu_ - pw * 0.5f, -(p.y + oy) * ppu_ - ph * 0.5f, pw, ph};
        // Devices draw a picture at its whole-pixel size, centred where it was: the whole
        // pixel is chosen here, in world pixels, so a pan by whole pixels cannot round a
        // picture that sits on a half pixel to the other side.
        const float roundW = (pw - std::max(1.0f, std::round(pw))) * 0.5f;
        const float roundH = (ph - std::max(1.0f, std::round(ph))) * 0.5f;
        place.x = std::floor(place.x + roundW + 0.5f) - roundW;
        place.y = std::floor(place.y + roundH + 0.5f) - roundH;
        // World angles turn counter-clockwise with y up; device angles clockwise with y down.
        sprites_.push_back({&list.sprite(i), rec.picture, rec.tint, screenOf(place), place, -deg,
                            rec.flipX != (w < 0), rec.flipY != (h < 0)});
        DrawSortKey key{rec.layer, rec.order, p.z, rec.seq};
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

    const bool caching = cachesStillGround && device->canCacheLayer();
    const std::size_t run = caching ? collectRun() : 0;
    if (run == 0) layerValid_ = false;
    const LayerWork work = run > 0 ? planLayer(*device) : LayerWork::None;
    // What goes over the layer is gathered first: a frame that draws what the last one drew
    // shows the last one again.
    above_.begin(*device);
    drawItems(items_, run, above_, placed);
    drawItems(overlayItems_, 0, above_, placed);
    drawnSprites_ += run;
    lastRepeated_ = repeatsStillFrames && managesFrame && lastDrawnWhole_ &&
                    work == LayerWork::None && device->lastFrameFinal() &&
                    above_.sameAs(lastAbove_);
    if (lastRepeated_) {
        device->repeatFrame();
        ++repeatedFrames_;
        return;
    }
    if (managesFrame) device->beginFrame(clearColor);
    if (run > 0) applyLayer(work, *device);
    above_.replay(*device);
    if (managesFrame) device->endFrame();
    lastAbove_.swap(above_);
    lastDrawnWhole_ = managesFrame;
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

std::size_t Renderer2D::collectRun() {
    // The bottom run: the sprites before the first other drawable.
    std::size_t run = 0;
    looks_.resize(items_.size());
    for (; run < items_.size() && items_[run].sprite; ++run) {
        const SpriteDraw& d = sprites_[items_[run].index];
        SpriteLook& look = looks_[run];
        look.renderer = d.renderer;
        look.sprite = d.picture;
        look.place = d.place;
        look.degrees = d.degrees;
        look.tint = d.tint;
        look.flipX = d.flipX;
        look.flipY = d.flipY;
    }
    looks_.resize(run);
    return run;
}

Renderer2D::LayerWork Renderer2D::planLayer(RenderDevice& device) {
    const int w = device.width(), h = device.height();
    if (!layerValid_) return LayerWork::Build;
    if (ppu_ != layerPpu_) {
        // A zoom: the layer is shown scaled until the size holds. The border a zoom out leaves
        // is drawn from the sprites each frame: before it grows thick the layer is made over
        // at this zoom, so the border stays a thin strip, as a pan's does.
        zoomHeld_ = ppu_ == lastPpu_ ? zoomHeld_ + 1 : 0;
        lastPpu_ = ppu_;
        if (zoomHeld_ >= kZoomSettleFrames) return LayerWork::Rescale;
        const Rect dst = zoomedLayerPlace(device);
        const float border = std::max({dst.x, dst.y, static_cast<float>(w) - (dst.x + dst.w),
                                       static_cast<float>(h) - (dst.y + dst.h)});
        return border > kZoomBorderPixels ? LayerWork::Rescale : LayerWork::Zoom;
    }
    zoomHeld_ = 0;
    lastPpu_ = ppu_;
    const int dx = layerOffsetX_ - offsetX_, dy = offsetY_ - layerOffsetY_;
    if (std::abs(dx) * 2 >= w || std::abs(dy) * 2 >= h) return LayerWork::Build;
    dirty_.clear();
    markChanges(device, dx, dy);
    if (!rough_.empty()) {
        // The rough bands go with the picture a pan scrolls; what comes into view is drawn anew.
        const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        for (RoughPart& rough : rough_) {
            Rect& r = rough.part;
            r.x += static_cast<float>(dx);
            r.y += static_cast<float>(dy);
            const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
            r = {x0, y0, std::min(r.x + r.w, screen.w) - x0, std::min(r.y + r.h, screen.h) - y0};
        }
        std::erase_if(rough_, [](const RoughPart& r) { return r.part.w <= 0 || r.part.h <= 0; });
        refineRough(device);
    }
    if (dirty_.empty() && dx == 0 && dy == 0) return LayerWork::None;
    float area = 0;
    for (const Rect& r : dirty_) area += r.w * r.h;
    if (area > kUpdateShare * static_cast<float>(w) * static_cast<float>(h))
        return LayerWork::Build;
    layerDx_ = dx;
    layerDy_ = dy;
    return LayerWork::Update;
}

void Renderer2D::markChanges(RenderDevice& device, int dx, int dy) {
    const int w = device.width(), h = device.height();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // What a pan brings into view.
    if (dx > 0) dirty_.push_back({0, 0, static_cast<float>(dx), fh});
    if (dx < 0) dirty_.push_back({fw + dx, 0, static_cast<float>(-dx), fh});
    if (dy > 0) dirty_.push_back({0, 0, fw, static_cast<float>(dy)});
    if (dy < 0) dirty_.push_back({0, fh + dy, fw, static_cast<float>(-dy)});

    // Walk both runs together: a sprite found at the same turn that looks the same is
    // unchanged; anything else changed where it is now and where it was.
    runIndex_.clear();
    for (std::size_t i = 0; i < looks_.size(); ++i)
        runIndex_.push_back({looks_[i].renderer, static_cast<std::uint32_t>(i)});
    auto byRenderer = [](const auto& a, const auto& b) {
        return std::less<const SpriteRenderer*>{}(a.first, b.first);
    };
    std::sort(runIndex_.begin(), runIndex_.end(), byRenderer);
    auto placeNow = [&](const SpriteRenderer* r) -> long {
        const std::pair<const SpriteRenderer*, std::uint32_t> key{r, 0};
        auto at = std::lower_bound(runIndex_.begin(), runIndex_.end(), key, byRenderer);
        return at != runIndex_.end() && at->first == r ? static_cast<long>(at->second) : -1;
    };
    std::vector<Change>& changes = changes_;
    std::vector<std::pair<int, int>>& kept = kept_;
    changes.clear();
    kept.clear();
    const std::size_t n = looks_.size(), m = layerLooks_.size();
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && looks_[i].renderer == layerLooks_[j].renderer) {
            if (looks_[i] == layerLooks_[j]) {
                kept.push_back({static_cast<int>(i), static_cast<int>(j)});
            } else {
                changes.push_back({&layerLooks_[j], static_cast<int>(j), true});
                changes.push_back({&looks_[i], static_cast<int>(i), false});
            }
            ++i;
            ++j;
            continue;
        }
        if (j < m) {
            const long now = placeNow(layerLooks_[j].renderer);
            if (now < static_cast<long>(i)) {
                changes.push_back({&layerLooks_[j], static_cast<int>(j), true});
                ++j;
                continue;
            }
        }
        changes.push_back({&looks_[i], static_cast<int>(i), false});
        ++i;
    }
    if (changes.empty()) return;

    // Bands of rows: in each, the spans an opaque unchanged sprite drawn later covers from top
    // to bottom show nothing of a change under them; what is left of a change is drawn again.
    const int bands = (h + kBand - 1) / kBand;
    bandCovers_.resize(static_cast<std::size_t>(bands));
    for (auto& band : bandCovers_) band.clear();
    for (auto [ni, oj] : kept) {
        const SpriteLook& look = looks_[static_cast<std::size_t>(ni)];
        if (std::fmod(look.degrees, 360.0f) != 0 || look.tint.a < 1 ||
            !device.opaqueSprite(*look.sprite))
            continue;
        const Rect r = screenOf(look.place);
        // A pixel in from each edge, for rounding.
        const float x0 = std::ceil(r.x + 1), x1 = std::floor(r.x + r.w - 1);
        if (x1 <= x0) continue;
        const int b0 = std::max(0, static_cast<int>(std::ceil((r.y + 1) / kBand)));
        const int b1 = std::min(bands, static_cast<int>(std::floor((r.y + r.h - 1) / kBand)));
        for (int b = b0; b < b1; ++b)
            bandCovers_[static_cast<std::size_t>(b)].push_back({x0, x1, ni, oj});
    }
    const std::size_t fromBands = dirty_.size();
    for (const Change& change : changes) {
        const Rect r = reach(screenOf(change.look->place), change.look->degrees);
        const int b0 = std::max(0, static_cast<int>(std::floor(r.y / kBand)));
        const int b1 = std::min(bands, static_cast<int>(std::ceil((r.y + r.h) / kBand)));
        const float left = std::max(0.0f, std::floor(r.x));
        const float right = std::min(static_cast<float>(w), std::ceil(r.x + r.w));
        if (right <= left) continue;
        for (int b = b0; b < b1; ++b) {
            // The covering spans of sprites drawn after this one, in order along the row.
            spans_.clear();
            for (const Cover& c : bandCovers_[static_cast<std::size_t>(b)])
                if ((change.old ? c.oldIndex : c.newIndex) > change.index)
                    spans_.push_back({c.x0, c.x1});
            std::sort(spans_.begin(), spans_.end());
            const float y = static_cast<float>(b * kBand);
            const float bandH = static_cast<float>(std::min((b + 1) * kBand, h)) - y;
            float x = left;
            for (auto [s0, s1] : spans_) {
                if (s1 <= x) continue;
                if (s0 >= right) break;
                if (s0 > x) addDirty({x, y, s0 - x, bandH}, fromBands);
                x = std::max(x, s1);
                if (x >= right) break;
            }
            if (x < right) addDirty({x, y, right - x, bandH}, fromBands);
        }
    }
    // Overlapping parts (a sprite's old and new place) become one where that draws no more.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < dirty_.size() && !merged; ++a)
            for (std::size_t b = a + 1; b < dirty_.size() && !merged; ++b) {
                const Rect& p = dirty_[a];
                const Rect& q = dirty_[b];
                if (!touches(p, q)) continue;
                const float x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
                const Rect u{x0, y0, std::max(p.x + p.w, q.x + q.w) - x0,
                             std::max(p.y + p.h, q.y + q.h) - y0};
                if (u.w * u.h > p.w * p.h + q.w * q.h) continue;
                dirty_[a] = u;
                dirty_.erase(dirty_.begin() + static_cast<long>(b));
                merged = true;
            }
    }
}

void Renderer2D::addDirty(const Rect& part, std::size_t from) {
    // The same span as a part ending just above grows that part; a part inside another adds
    // nothing.
    for (std::size_t k = from; k < dirty_.size(); ++k) {
        Rect& d = dirty_[k];
        if (d.x == part.x && d.w == part.w && d.y + d.h == part.y) {
            d.h += part.h;
            return;
        }
        if (part.x >= d.x && part.x + part.w <= d.x + d.w && part.y >= d.y &&
            part.y + part.h <= d.y + d.h)
            return;
    }
    dirty_.push_back(part);
}

void Renderer2D::refineRough(RenderDevice& device) {
    // Rough parts are drawn again, top first and about a band's area a frame, once every
    // picture in them is painted at its size (or they have waited long enough); the pictures
    // of those still waiting are painted meanwhile, as the frame's painting allows.
    const float budget = static_cast<float>(kRoughRows * device.width());
    float area = 0;
    for (std::size_t k = 0; k < rough_.size() && area < budget;) {
        RoughPart& rough = rough_[k];
        bool ready = true;
        for (std::size_t i = 0; i < looks_.size(); ++i) {
            const SpriteDraw& d = sprites_[items_[i].index];
            if (touches(reach(d.dst, d.degrees), rough.part))
                ready = device.preparePicture(*d.picture, d.dst, d.flipX, d.flipY, d.tint) && ready;
        }
        if (!ready && ++rough.waited < kRoughWaitFrames) {
            ++k;
            continue;
        }
        area += rough.part.w * rough.part.h;
        dirty_.push_back(rough.part);
        rough_.erase(rough_.begin() + static_cast<long>(k));
    }
}

void Renderer2D::applyLayer(LayerWork work, RenderDevice& device) {
    bool ready = layerValid_;
    if (work == LayerWork::Zoom) {
        showZoomedLayer(device);
        return;
    }
    if (work == LayerWork::Rescale) {
        if (rescaleLayer(device) && device.drawCachedLayer()) return;
        if (zoomHeld_ < kZoomSettleFrames) {
            showZoomedLayer(device);
            return;
        }
        work = LayerWork::Build;
    }
    if (work == LayerWork::Update) ready = updateLayer(device);
    if (work == LayerWork::Build || !ready) ready = buildLayer(device);
    if (!ready || !device.drawCachedLayer()) {
        layerValid_ = false;
        drawRunDirectly(device);
    }
}

bool Renderer2D::buildLayer(RenderDevice& device) {
    layerValid_ = false;
    rough_.clear();
    if (!device.beginCachedLayer(clearColor)) return false;
    for (std::size_t i = 0; i < looks_.size(); ++i) drawSprite(items_[i], device);
    device.endCachedLayer();
    if (device.cachedLayerStale()) markRoughBands(device);
    layerLooks_ = looks_;
    layerPpu_ = ppu_;
    layerOffsetX_ = offsetX_;
    layerOffsetY_ = offsetY_;
    layerValid_ = true;
    ++layerBuilds_;
    return true;
}

bool Renderer2D::updateLayer(RenderDevice& device) {
    if ((layerDx_ != 0 || layerDy_ != 0) && !device.scrollCachedLayer(layerDx_, layerDy_))
        return false;
    for (const Rect& part : dirty_) {
        if (!device.updateCachedLayer(part, clearColor)) return false;
        drawRunWithin(part, device);
        device.endCachedLayer();
        if (device.cachedLayerStale()) markRough(part);
    }
    layerLooks_ = looks_;
    layerOffsetX_ = offsetX_;
    layerOffsetY_ = offsetY_;
    ++layerUpdates_;
    return true;
}

Rect Renderer2D::zoomedLayerPlace(const RenderDevice& device) const {
    // The layer's world pixels scaled about the world's origin, then placed by this frame's
    // camera.
    const float k = ppu_ / layerPpu_;
    const float fw = static_cast<float>(device.width()), fh = static_cast<float>(device.height());
    const float layerOriginX = fw * 0.5f - static_cast<float>(layerOffsetX_);
    const float layerOriginY = fh * 0.5f + static_cast<float>(layerOffsetY_);
    return {-layerOriginX * k + originX_, -layerOriginY * k + originY_, fw * k, fh * k};
}

void Renderer2D::showZoomedLayer(RenderDevice& device) {
    const Rect dst = zoomedLayerPlace(device);
    if (!device.drawCachedLayerScaled(dst)) {
        drawRunDirectly(device);
        return;
    }
    drawBorder(dst, device);
}

bool Renderer2D::rescaleLayer(RenderDevice& device) {
    const Rect dst = zoomedLayerPlace(device);
    if (!device.rescaleCachedLayer(dst, clearColor)) return false;
    drawBorder(dst, device);
    device.endCachedLayer();
    layerLooks_ = looks_;
    layerPpu_ = ppu_;
    layerOffsetX_ = offsetX_;
    layerOffsetY_ = offsetY_;
    markRoughBands(device);
    ++layerUpdates_;
    return true;
}

void Renderer2D::markRoughBands(const RenderDevice& device) {
    rough_.clear();
    const int w = device.width(), h = device.height();
    for (int y = 0; y < h; y += kRoughRows)
        markRough({0, static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(std::min(kRoughRows, h - y))});
}

void Renderer2D::drawBorder(const Rect& dst, RenderDevice& device) {
    // A zoom out leaves a border the layer does not reach: drawn from the sprites.
    const float fw = static_cast<float>(device.width()), fh = static_cast<float>(device.height());
    // The layer's edges on whole pixels, as devices round them.
    const float x0 = std::max(0.0f, std::round(dst.x)), y0 = std::max(0.0f, std::round(dst.y));
    const float x1 = std::min(fw, std::round(dst.x + dst.w));
    const float y1 = std::min(fh, std::round(dst.y + dst.h));
    const Rect border[] = {
        {0, 0, fw, y0}, {0, y1, fw, fh - y1}, {0, y0, x0, y1 - y0}, {x1, y0, fw - x1, y1 - y0}};
    for (const Rect& part : border) {
        if (part.w <= 0 || part.h <= 0) continue;
        device.setClipRect(&part);
        drawRunWithin(part, device);
    }
    device.setClipRect(nullptr);
}

void Renderer2D::drawRunDirectly(RenderDevice& device) {
    for (std::size_t i = 0; i < looks_.size(); ++i) drawSprite(items_[i], device);
}

void Renderer2D::drawRunWithin(const Rect& part, RenderDevice& device) {
    for (std::size_t i = 0; i < looks_.size(); ++i) {
        const SpriteDraw& d = sprites_[items_[i].index];
        if (touches(reach(d.dst, d.degrees), part)) drawSprite(items_[i], device);
    }
}

void Renderer2D::drawSprite(const Item& item, RenderDevice& device) {
    const SpriteDraw& d = sprites_[item.index];
    device.drawSprite(*d.picture, d.dst, d.degrees, d.tint, d.flipX, d.flipY);
}

void Renderer2D::drawItems(const std::vector<Item>& items, std::size_t from, DrawList& list,
                           const Camera& camera) {
    for (std::size_t i = from; i < items.size(); ++i) {
        const Item& item = items[i];
        if (!item.sprite) {
            drawables_[item.index]->draw(list, camera);
            continue;
        }
        const SpriteDraw& d = sprites_[item.index];
        list.drawKeptSprite(*d.picture, d.dst, d.degrees, d.tint, d.flipX, d.flipY);
        ++drawnSprites_;
    }
}

}  // namespace eng
