#include "engine/backend/sdl_render_device.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/services/log.h"

namespace eng::backend {

namespace {

constexpr float kPi = 3.14159265f;

Uint8 to8(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(Color c) {
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

// Outline of a rounded rectangle, clockwise, offset outward by grow pixels.
void roundedOutline(const Rect& r, float radius, float grow, std::vector<SDL_FPoint>& out) {
    out.clear();
    float rad = std::max(0.0f, radius + grow);
    // Taken from radius and not from the grown one, so two outlines of the same rectangle have
    // equally many points and pair up by index. A radius of 10 gives 9 steps, 10 points a corner
    // and 40 in all.
    int steps = std::clamp(static_cast<int>(radius * 0.6f) + 3, 3, 24);
    const float cx[4] = {r.x + r.w - radius, r.x + r.w - radius, r.x + radius, r.x + radius};
    const float cy[4] = {r.y + radius, r.y + r.h - radius, r.y + r.h - radius, r.y + radius};
    // The corners run top right, bottom right, bottom left, top left. With y pointing down, -90
    // degrees is straight up and growing angles turn clockwise.
    const float start[4] = {-kPi / 2, 0, kPi / 2, kPi};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            float a = start[corner] + (kPi / 2) * i / steps;
            out.push_back({cx[corner] + std::cos(a) * rad, cy[corner] + std::sin(a) * rad});
        }
    }
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface,
                                 const std::filesystem::path& emojiDir)
    : renderer_(renderer),
      surface_(surface),
      sprites_(std::make_unique<SpriteCache>(renderer, emojiDir)),
      text_(std::make_unique<TextCache>(renderer, true)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    software_ = software();
    refreshSize();
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forWindow(SDL_Renderer* renderer,
                                                            const std::filesystem::path& emojiDir) {
    auto device =
        std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr, emojiDir));
#ifndef __EMSCRIPTEN__
    // A page has no threads of its own.
    device->setPaintsAside(true);
#endif
    return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::headless(int width, int height,
                                                           const std::filesystem::path& emojiDir) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::error(std::string("cannot make the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::error(std::string("cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface, emojiDir));
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures belong to the renderer: release them first.
    text_.reset();
    sprites_.reset();
    // These stay null until first needed.
    if (target_) SDL_DestroyTexture(target_);
    if (layer_) SDL_DestroyTexture(layer_);
    if (spare_) SDL_DestroyTexture(spare_);
    if (scratch_) SDL_DestroyTexture(scratch_);
    // Only a headless device owns its renderer, which must go before the surface it draws on. A
    // window's renderer belongs to whoever passed it in.
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

void SdlRenderDevice::refreshSize() {
    int w = 0, h = 0;
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    // At least one pixel each way: textures are made at this size and the layer scaling divides by
    // it.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    visible_ = {0, 0, width_, height_};
}

// Makes slot a render target of the screen's size, keeping one that already fits. After a resize
// the old texture and its contents are gone, and on failure slot is left null.
bool SdlRenderDevice::ensureScreenTexture(SDL_Texture*& slot) {
    if (slot) {
        int w = 0, h = 0;
        SDL_QueryTexture(slot, nullptr, nullptr, &w, &h);
        if (w == width_ && h == height_) return true;
        SDL_DestroyTexture(slot);
    }
    slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                             height_);
    return slot != nullptr;
}

bool SdlRenderDevice::ensureTarget() {
    // Headless drawing goes straight to the surface. target_ then stays null, and setting it as
    // the render target elsewhere means the renderer's own.
    if (surface_ || !SDL_RenderTargetSupported(renderer_)) return false;
    return ensureScreenTexture(target_);
}

void SdlRenderDevice::beginFrame(Color clear) {
    refreshSize();
    if (ensureTarget()) SDL_SetRenderTarget(renderer_, target_);
    inFrame_ = true;
    inLayer_ = false;
    // After the target is set, because SDL keeps a separate clip for a target texture.
    setClipRect(nullptr);
    clear_ = toSdl(clear);
    clearPending_ = true;
    standInsAtFrame_ = sprites_->standInCount();
}

void SdlRenderDevice::clearIfPending() {
    // The clear belongs to the frame: while a layer is open it would wipe the layer, so it keeps
    // waiting.
    if (!clearPending_ || inLayer_) return;
    clearPending_ = false;
    const SDL_Rect* clip = nullptr;
    SDL_Rect kept;
    // The first draw may come under a clip, but the clear is meant for the whole target, so the
    // clip is lifted and then put back.
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_RenderGetClipRect(renderer_, &kept);
        clip = &kept;
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (clip) SDL_RenderSetClipRect(renderer_, clip);
    ++pixelOperations_;
}

bool SdlRenderDevice::software() const {
    SDL_RendererInfo info{};
    return surface_ || (SDL_GetRendererInfo(renderer_, &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

// Draws the src part of a picture into dst by one of three ways: a turned picture from one texture
// that SDL rotates, an upright one as a whole-pixel copy, and a wide upright one as column parts
// side by side. Empty rectangles and a fully clear tint draw nothing.
void SdlRenderDevice::drawSprite(std::string_view sprite, const Rect& dst, float degrees,
                                 Color tint, bool flipX, bool flipY, const Rect& src) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a <= 0 || src.w <= 0 || src.h <= 0) return;
    // The texture is made for the whole picture, of which dst shows the src part, at the
    // picture's whole-pixel size on screen and already mirrored.
    const float fullW = dst.w / src.w, fullH = dst.h / src.h;
    // A dst 50 wide that shows half the picture (src.w 0.5) asks for a texture 100 wide. Tiny
    // pictures still get one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(fullW)));
    const int h = std::max(1, static_cast<int>(std::lround(fullH)));
    SDL_Color c = toSdl(tint);
    const std::uint32_t rgb =
        (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    // The part in the mirrored picture, 0..1.
    const float u0 = flipX ? 1 - src.x - src.w : src.x, v0 = flipY ? 1 - src.y - src.h : src.y;
    // With flipX, a part starting at 0.25 and 0.25 wide lies at 0.5 to 0.75 of the mirrored
    // picture.
    const float u1 = u0 + src.w, v1 = v0 + src.h;
    const bool turned = std::fmod(degrees, 360.0f) != 0;
    // Zero parts means one texture for the whole picture, which a turned sprite needs because it
    // is rotated in a single copy.
    const int parts = turned ? 0 : sprites_->parts(sprite, w);

    if (turned) {
        SpriteTexture tex = sprites_->texture(sprite, w, h, flipX, flipY, rgb);
        if (!tex.texture) return;
        clearIfPending();
        ++pixelOperations_;
        prepareTexture(tex, c);
        // The cache may answer with a texture of another size, so the source is scaled to it: for
        // w 100 and a texture 50 wide, kx is 0.5 and a part starting at the middle begins at texel
        // 25.
        const float kx = static_cast<float>(tex.width) / w, ky = static_cast<float>(tex.height) / h;
        SDL_Rect s{static_cast<int>(std::lround(u0 * w * kx)),
                   static_cast<int>(std::lround(v0 * h * ky)),
                   std::max(1, static_cast<int>(std::lround(src.w * w * kx))),
                   std::max(1, static_cast<int>(std::lround(src.h * h * ky)))};
        SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopyExF(renderer_, tex.texture, &s, &d, degrees, nullptr, SDL_FLIP_NONE);
        return;
    }
    // Whole pixels: the picture keeps its centre and its rounded size, the part its share of
    // it. A copy one texel to one pixel is a plain blit.
    const float wholeX = dst.x - u0 * fullW, wholeY = dst.y - v0 * fullH;
    // Half the rounding difference goes to each side. For dst.x 10.3 and a full width of 20.6, w
    // is 21 and the left edge is 10.1, so px is 10.
    const int px = static_cast<int>(std::lround(wholeX + (fullW - w) * 0.5f));
    const int py = static_cast<int>(std::lround(wholeY + (fullH - h) * 0.5f));
    // Both ends are rounded separately rather than a width, so parts that meet inside a picture
    // share their edge: at 0.5 of a picture 101 wide, both give 51.
    int tx0 = static_cast<int>(std::lround(u0 * w)), tx1 = static_cast<int>(std::lround(u1 * w));
    int ty0 = static_cast<int>(std::lround(v0 * h)), ty1 = static_cast<int>(std::lround(v1 * h));
    // Cut to what can be seen, the source with it: SDL would otherwise scale the whole
    // rectangle into a scratch surface before showing the visible part.
    const int shownX0 = std::max(tx0, -px), shownX1 = std::min(tx1, width_ - px);
    // The visible rectangle in the picture's own pixels: with visible_.x at 30 and px at 10, the
    // first texel wanted is 20.
    tx0 = std::max(tx0, visible_.x - px);
    ty0 = std::max(ty0, visible_.y - py);
    tx1 = std::min(tx1, visible_.x + visible_.w - px);
    ty1 = std::min(ty1, visible_.y + visible_.h - py);
    if (parts == 0) {
        // Asked for even when clipped away: a size waiting to be painted keeps its turn.
        SpriteTexture tex = sprites_->texture(sprite, w, h, flipX, flipY, rgb);
        if (!tex.texture) return;
        clearIfPending();
        ++pixelOperations_;
        if (tx1 <= tx0 || ty1 <= ty0) return;
        copyPicture(tex, w, h, px, py, {tx0, ty0, tx1 - tx0, ty1 - ty0}, c);
        return;
    }
    // A wide picture in column parts: those within the clip are drawn, those on screen
    // outside it kept.
    for (int k = 0; k < parts; ++k) {
        // Integer division shares out the remainder without gaps: 100 pixels in 3 parts split at
        // 0, 33, 66 and 100. The last part ends exactly at w.
        const int c0 = k * w / parts, c1 = (k + 1) * w / parts;
        // Wholly off the screen, not merely clipped: such a part is neither asked for nor kept.
        if (c1 <= shownX0 || c0 >= shownX1) continue;
        const int from = std::max(tx0, c0), to = std::min(tx1, c1);
        if (to <= from || ty1 <= ty0) {
            sprites_->keepPart(sprite, w, h, flipX, flipY, rgb, k);
            continue;
        }
        SpriteTexture tex = sprites_->texture(sprite, w, h, flipX, flipY, rgb, k);
        if (!tex.texture) continue;
        clearIfPending();
        ++pixelOperations_;
        // The part's texture starts at its own zero, so c0 is taken off the source columns and
        // added to the position instead.
        copyPicture(tex, c1 - c0, h, px + c0, py, {from - c0, ty0, to - from, ty1 - ty0}, c);
    }
}

// Sets every mode a copy depends on, since SDL keeps them on the texture from one draw to the
// next. A texture with the tint painted in gets white modulation, or it would be tinted twice, and
// an opaque one at full alpha skips blending.
void SdlRenderDevice::prepareTexture(const SpriteTexture& tex, SDL_Color c) {
    if (tex.tinted)
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.texture, c.a);
    SDL_SetTextureBlendMode(tex.texture,
                            tex.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A stand-in shows only while a size changes: the quick nearest scaling will do.
    SDL_SetTextureScaleMode(tex.texture, tex.standIn ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// Copies texels, counted in a picture of w by h, to the same offsets from px, py. Where the
// texture has that size, source and destination are equally large and nothing is scaled.
void SdlRenderDevice::copyPicture(const SpriteTexture& tex, int w, int h, int px, int py,
                                  const SDL_Rect& texels, SDL_Color c) {
    prepareTexture(tex, c);
    SDL_Rect d{px + texels.x, py + texels.y, texels.w, texels.h};
    SDL_Rect s = texels;
    if (tex.width != w || tex.height != h) {
        // A stand-in of another size: its texels in proportion.
        const float kx = static_cast<float>(tex.width) / w, ky = static_cast<float>(tex.height) / h;
        // The start is rounded down and the end up, so every texel touched is included. With kx
        // 0.5, texels 15 to 25 become 7.5 to 12.5 and so 7 to 13, a width of 6.
        s = {static_cast<int>(std::floor(texels.x * kx)),
             static_cast<int>(std::floor(texels.y * ky)), 0, 0};
        s.w = std::max(1, static_cast<int>(std::ceil((texels.x + texels.w) * kx)) - s.x);
        s.h = std::max(1, static_cast<int>(std::ceil((texels.y + texels.h) * ky)) - s.y);
        // When this gives up it has not yet touched the texture's modes, so the plain copy below
        // still works with those prepareTexture() set.
        if (software_ && !(tex.opaque && c.a == 255) && blendScaled(tex.texture, s, d, c)) return;
    }
    SDL_RenderCopy(renderer_, tex.texture, &s, &d);
}

bool SdlRenderDevice::blendScaled(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                                  SDL_Color tint) {
    // The software renderer scales and blends at once through a slow general path: stretch
    // into a scratch picture of the drawn size instead, then blend that one texel to a pixel.
    int sw = 0, sh = 0;
    if (scratch_) SDL_QueryTexture(scratch_, nullptr, nullptr, &sw, &sh);
    // The scratch texture only grows, each side on its own: after a 200 by 50 picture and a 50 by
    // 200 one it is 200 by 200 and serves both. Only its top left corner of the drawn size is
    // used.
    if (sw < dst.w || sh < dst.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     std::max(sw, dst.w), std::max(sh, dst.h));
        if (!scratch_) return false;
    }
    SDL_Texture* back = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, scratch_);
    // Unblended and untinted, the copy replaces whatever the last picture left in the scratch,
    // alpha included. Tint and alpha come in the second copy, so they are applied once.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect picture{0, 0, dst.w, dst.h};
    SDL_RenderCopy(renderer_, texture, &src, &picture);
    SDL_SetRenderTarget(renderer_, back);
    // Changing targets may drop the clip, so it is set again from visible_ before anything reaches
    // the real target.
    SDL_Rect clip = visible_;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(scratch_, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(scratch_, tint.a);
    SDL_RenderCopy(renderer_, scratch_, &picture, &dst);
    return true;
}

bool SdlRenderDevice::preparePicture(std::string_view sprite, const Rect& dst, bool flipX,
                                     bool flipY, Color tint) {
    if (dst.w <= 0 || dst.h <= 0) return true;
    const int w = std::max(1, static_cast<int>(std::lround(dst.w)));
    const int h = std::max(1, static_cast<int>(std::lround(dst.h)));
    const SDL_Color c = toSdl(tint);
    const std::uint32_t rgb =
        (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    sprites_->setPaintAtOnce(true);
    // The tint is painted in too when the frame's painting allows; without it the picture is
    // tinted as it is drawn, which looks the same.
    bool ready = true;
    if (const int parts = sprites_->parts(sprite, w); parts > 0) {
        // The parts on screen only.
        const int px = static_cast<int>(std::lround(dst.x));
        // Stops at the first part that is still stood in for; the rest are left for a later call.
        for (int k = 0; k < parts && ready; ++k) {
            const int c0 = k * w / parts, c1 = (k + 1) * w / parts;
            if (px + c1 <= 0 || px + c0 >= width_) continue;
            SpriteTexture tex = sprites_->texture(sprite, w, h, flipX, flipY, rgb, k);
            ready = !tex.texture || !tex.standIn;
        }
    } else {
        SpriteTexture tex = sprites_->texture(sprite, w, h, flipX, flipY, rgb);
        // A sprite with no texture at all counts as ready, or a caller waiting for it would never
        // finish.
        ready = !tex.texture || !tex.standIn;
    }
    // Back to what the surroundings want: painting at once goes on inside a full layer, but not in
    // a rescaled one or outside a layer.
    sprites_->setPaintAtOnce(inLayer_ && !roughLayer_);
    return ready;
}

void SdlRenderDevice::fillRect(const Rect& dst, Color color, float cornerRadius) {
    if (dst.w <= 0 || dst.h <= 0 || color.a <= 0) return;
    clearIfPending();
    ++pixelOperations_;
    SDL_Color c = toSdl(color);
    // No corner may pass the middle of the shorter side: a 100 by 20 rectangle asked for a radius
    // of 30 gets 10.
    float radius = std::min(cornerRadius, std::min(dst.w, dst.h) * 0.5f);
    if (radius < 0.5f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // A fan over the outline shrunk by half a pixel, and a one-pixel ring fading to nothing
    // outside it: smooth edges without multisampling.
    static thread_local std::vector<SDL_FPoint> inner, outer;
    static thread_local std::vector<SDL_Vertex> verts;
    static thread_local std::vector<int> indices;
    roundedOutline(dst, radius, -0.5f, inner);
    roundedOutline(dst, radius, 0.5f, outer);
    const int n = static_cast<int>(inner.size());
    // The same colour at zero alpha, so the ring fades out without shifting towards black.
    SDL_Color clear{c.r, c.g, c.b, 0};
    verts.clear();
    indices.clear();
    // Vertex 0 is the centre, 1 to n the inner outline, n + 1 to 2n the outer one. The index sums
    // below rely on this order.
    verts.push_back({{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}, c, {0, 0}});
    for (const SDL_FPoint& p : inner) verts.push_back({p, c, {0, 0}});
    for (const SDL_FPoint& p : outer) verts.push_back({p, clear, {0, 0}});
    for (int i = 0; i < n; ++i) {
        int a = 1 + i, b = 1 + (i + 1) % n;
        int oa = 1 + n + i, ob = 1 + n + (i + 1) % n;
        // One slice of the fan, then two triangles for the ring beside it. With n 40 and i 0 these
        // join 0, 1, 2 and 1, 41, 42 and 1, 42, 2; at i 39 the modulo leads back to the first
        // point and closes the shape.
        indices.insert(indices.end(), {0, a, b, a, oa, ob, a, ob, b});
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderDevice::drawText(std::string_view utf8, const Rect& box, float pixelSize, Color color,
                               TextAlign align) {
    // First, or a clear set off by a later draw would wipe the text.
    clearIfPending();
    ++pixelOperations_;
    text_->draw(utf8, box, pixelSize, color, align);
}

Vec2 SdlRenderDevice::measureText(std::string_view utf8, float pixelSize) {
    return text_->measure(utf8, pixelSize);
}

Rect SdlRenderDevice::textInk(std::string_view utf8, const Rect& box, float pixelSize,
                              TextAlign align) {
    return text_->ink(utf8, box, pixelSize, align);
}

SpriteInfo SdlRenderDevice::spriteInfo(std::string_view sprite) {
    return sprites_->info(sprite);
}

// Sets SDL's clip and keeps visible_ as its overlap with the screen, which drawSprite() cuts
// against. Null lifts the clip.
void SdlRenderDevice::setClipRect(const Rect* clip) {
    visible_ = {0, 0, width_, height_};
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               std::max(0, static_cast<int>(std::ceil(clip->w))),
               std::max(0, static_cast<int>(std::ceil(clip->h)))};
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_Rect screen = visible_;
    // A clip wholly off the screen leaves an empty rectangle, so sprites are cut to nothing.
    if (!SDL_IntersectRect(&screen, &r, &visible_)) visible_ = {0, 0, 0, 0};
}

// False after a resize, or before a layer was ever made. Updating, scrolling and drawing then fail
// until beginCachedLayer() makes a fitting one.
bool SdlRenderDevice::layerFits() const {
    int w = 0, h = 0;
    return layer_ && SDL_QueryTexture(layer_, nullptr, nullptr, &w, &h) == 0 && w == width_ &&
           h == height_;
}

bool SdlRenderDevice::openLayer(const Rect* part, Color clear) {
    SDL_SetRenderTarget(renderer_, layer_);
    inLayer_ = true;
    // Follows the change of target, so it applies to the layer; with a part given, later drawing
    // cannot spill over the rest of it.
    setClipRect(part);
    SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    // SDL_RenderClear ignores the clip and would wipe the whole layer, so a part is filled as a
    // rectangle.
    if (part) {
        SDL_Rect r{visible_};
        SDL_RenderFillRect(renderer_, &r);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++pixelOperations_;
    // The layer is kept: its pictures are painted at their size now, not stood in for.
    layerStale_ = false;
    sprites_->setPaintAtOnce(true);
    standInsBefore_ = sprites_->standInCount();
    return true;
}

bool SdlRenderDevice::beginCachedLayer(Color clear) {
    // On false nothing was opened, and the caller must not call endCachedLayer().
    if (!inFrame_ || !SDL_RenderTargetSupported(renderer_) || !ensureScreenTexture(layer_))
        return false;
    return openLayer(nullptr, clear);
}

bool SdlRenderDevice::updateCachedLayer(const Rect& part, Color clear) {
    if (!inFrame_ || !layerFits()) return false;
    return openLayer(&part, clear);
}

void SdlRenderDevice::endCachedLayer() {
    sprites_->setPaintAtOnce(false);
    layerStale_ = !roughLayer_ && sprites_->standInCount() != standInsBefore_;
    inLayer_ = roughLayer_ = false;
    SDL_SetRenderTarget(renderer_, target_);
    setClipRect(nullptr);
}

bool SdlRenderDevice::scrollCachedLayer(int dx, int dy) {
    // A shift of a whole screen or more leaves nothing worth keeping, so the caller has to
    // repaint.
    if (!inFrame_ || !layerFits() || std::abs(dx) >= width_ || std::abs(dy) >= height_)
        return false;
    if (dx == 0 && dy == 0) return true;
    // The part that stays in view, from where it was to where it goes.
    SDL_Rect from{std::max(0, -dx), std::max(0, -dy), width_ - std::abs(dx),
                  height_ - std::abs(dy)};
    // For a width of 800 and dx 30, columns 0 to 770 move to 30; for dx -30, columns 30 to 800
    // move to 0. The strip uncovered is not painted here and holds leftovers until
    // updateCachedLayer() redraws it.
    SDL_Rect to{std::max(0, dx), std::max(0, dy), from.w, from.h};
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(layer_, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer_, 255);
    if (software_) {
        // The software renderer copies within one surface row by row, overlap handled.
        SDL_SetRenderTarget(renderer_, layer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, layer_, &from, &to);
    } else {
        // A texture cannot be read while it is the render target, so the copy goes to the spare
        // one and the two change places.
        if (!ensureScreenTexture(spare_)) return false;
        SDL_SetRenderTarget(renderer_, spare_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, layer_, &from, &to);
        std::swap(layer_, spare_);
    }
    ++pixelOperations_;
    SDL_SetRenderTarget(renderer_, target_);
    setClipRect(nullptr);
    return true;
}

bool SdlRenderDevice::drawCachedLayer() {
    if (!layerFits()) return false;
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    // The copy must reach every pixel, because the frame's clear is dropped below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    // Opaque over the whole frame: the frame needs no clear under it.
    clearPending_ = false;
    ++pixelOperations_;
    setClipRect(nullptr);
    return true;
}

// Draws the layer as if all of it were stretched over dst, on whichever target is set. Callers
// make sure the layer fits and dst is not empty, as the scale is divided by.
void SdlRenderDevice::copyLayerScaled(const Rect& dst) {
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(layer_, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer_, 255);
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    // Only the texels that land on the screen: a zoom in would otherwise scale the whole
    // layer, most of it to be cut away.
    const float kx = dst.w / static_cast<float>(width_), ky = dst.h / static_cast<float>(height_);
    const float fw = static_cast<float>(width_), fh = static_cast<float>(height_);
    // For a width of 800, dst.x -400 and dst.w 1600, kx is 2: texels 200 to 600 are wanted, and
    // they fill the screen from 0 to 800.
    const int x0 = std::max(0, static_cast<int>(std::floor(-dst.x / kx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(-dst.y / ky)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil((fw - dst.x) / kx)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil((fh - dst.y) / ky)));
    // The stretched layer lies wholly off the screen.
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    // Edges rounded to whole pixels as the renderer rounds the border it draws beside them.
    auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    const int left = at(dst.x + static_cast<float>(x0) * kx);
    const int top = at(dst.y + static_cast<float>(y0) * ky);
    const SDL_Rect d{left, top, at(dst.x + static_cast<float>(x1) * kx) - left,
                     at(dst.y + static_cast<float>(y1) * ky) - top};
    SDL_RenderCopy(renderer_, layer_, &src, &d);
}

bool SdlRenderDevice::drawCachedLayerScaled(const Rect& dst) {
    if (!layerFits() || dst.w <= 0 || dst.h <= 0) return false;
    const bool covers = dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= static_cast<float>(width_) &&
                        dst.y + dst.h >= static_cast<float>(height_);
    // The clear has to come before the layer, not after: it colours the border that the shrunken
    // or shifted layer leaves free.
    if (!covers) clearIfPending();
    copyLayerScaled(dst);
    if (covers) clearPending_ = false;
    ++pixelOperations_;
    return true;
}

// Bakes the stretched layer into a new one and leaves it open, so the caller can draw the border
// and must then call endCachedLayer().
bool SdlRenderDevice::rescaleCachedLayer(const Rect& dst, Color clear) {
    if (!inFrame_ || !layerFits() || dst.w <= 0 || dst.h <= 0 || !ensureScreenTexture(spare_))
        return false;
    // Scaled into the spare texture, which then becomes the layer.
    SDL_SetRenderTarget(renderer_, spare_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool covers = dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= static_cast<float>(width_) &&
                        dst.y + dst.h >= static_cast<float>(height_);
    if (!covers) {
        const SDL_Color c = toSdl(clear);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    copyLayerScaled(dst);
    // The spare texture is still the render target, so after the swap further drawing lands in the
    // new layer.
    std::swap(layer_, spare_);
    ++pixelOperations_;
    // The rough mark keeps preparePicture() from leaving painting at once switched on, and
    // endCachedLayer() from calling the layer stale.
    inLayer_ = roughLayer_ = true;
    setClipRect(nullptr);
    // The border is drawn as a zoom draws it: pictures still being painted stand in.
    sprites_->setPaintAtOnce(false);
    standInsBefore_ = sprites_->standInCount();
    return true;
}

// Shows the last frame again without drawing it anew. It is copied once more because the window's
// buffer is not kept after a present; without target_ there is nothing to repeat.
void SdlRenderDevice::repeatFrame() {
    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
}

void SdlRenderDevice::endFrame() {
    if (!inFrame_) return;
    // A frame in which nothing was drawn still gets its clear.
    clearIfPending();
    inFrame_ = false;
    setClipRect(nullptr);
    lastFrameFinal_ = sprites_->standInCount() == standInsAtFrame_;
    if (target_) {
        // Presenting shows the window's own buffer, so the finished frame is copied there first.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    sprites_->endFrame();
    text_->endFrame();
}

bool SdlRenderDevice::saveScreenshot(const std::string& pngPath) {
    // target_ still holds the last frame after it was shown. The renderer's own target is set
    // afterwards, so this belongs between frames: later draws in an open frame would miss target_.
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                           shot->pitch) == 0;
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    if (ok) ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) Log::error("cannot write the screenshot " + pngPath + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng::backend
