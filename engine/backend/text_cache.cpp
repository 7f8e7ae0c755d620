/*
 * Turns UTF-8 text into textures once and draws them many times. Both draw() and ink() go through
 * placed(), which measures the text, decides on wrapping, takes a texture from rendered() and
 * works out its corner, so the two agree on position. Measuring and rendering share one open font
 * whose size font() switches, so each asks font() for its size before using it. The counter frame_
 * stamps each use of a texture; endFrame() advances it and may destroy textures, so an Entry
 * pointer must not be kept past that call.
 */
#include "engine/backend/text_cache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/services/log.h"

namespace eng::backend {

namespace {
// The count above which endFrame() starts to evict, not a hard cap: textures used recently stay
// even when there are more.
constexpr std::size_t kCacheLimit = 512;
constexpr std::uint64_t kKeepFrames = 300;

// Whole sizes let close pixel sizes share one cache entry: 15.6 and 16.4 both give 16. The clamp
// turns 2 into 4 and 1000 into 400.
int fontSizeFor(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 400);
}

// The rectangle of pixels more than faintly covered; the rendered surface is 32-bit ARGB.
SDL_Rect inkOf(SDL_Surface* s) {
    constexpr Uint8 kFaint = 48;
    // The bounds start inverted, so the first covered pixel sets all four, and x1 still at -1
    // afterwards means that no pixel counted.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    if (SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may be more than w * 4, so the row offset is added before the
        // cast to 32-bit pixels.
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a < kFaint) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) return {0, 0, 0, 0};
    // Both bounds are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

std::string findDejaVuSans(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                            "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"}) {
        std::string file = std::string(dir) + name;
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) return file;
    }
    return {};
}

TextCache::TextCache(SDL_Renderer* renderer, bool bold) : renderer_(renderer) {
    fontFile_ = findDejaVuSans(bold);
    // The other weight is better than no text, so ready() is false only when neither face is
    // found.
    if (fontFile_.empty()) fontFile_ = findDejaVuSans(!bold);
    if (fontFile_.empty()) Log::error("no DejaVu Sans font found: text will not be drawn");
}

// Must run while the renderer and SDL_ttf are still up, since destroying a renderer also frees its
// textures.
TextCache::~TextCache() {
    for (auto& [key, e] : cache_) SDL_DestroyTexture(e.texture);
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* TextCache::font(int size) {
    // One face for every size: each open face holds its own tables and glyph cache (about
    // 170 KB), and lines are rendered once each, so a size change costs only the glyphs of the
    // next new line.
    if (!font_) {
        if (fontFile_.empty() || triedFont_) return nullptr;
        // Set before opening, so a font that fails to open is tried and logged once and not on
        // every draw.
        triedFont_ = true;
        font_ = TTF_OpenFont(fontFile_.c_str(), size);
        if (!font_) {
            Log::error("cannot open the font " + fontFile_ + ": " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
        fontSize_ = size;
    }
    if (size != fontSize_) {
        // On failure fontSize_ keeps its old value, so the next request for this size tries again.
        if (TTF_SetFontSize(font_, size) != 0) return nullptr;
        fontSize_ = size;
    }
    return font_;
}

const TextCache::Entry* TextCache::rendered(std::string_view utf8, int size, int wrap,
                                            TextAlign align) {
    // This key only views the text; ViewKeyLess compares it with the stored string keys, so a hit
    // copies no text.
    auto key = std::make_tuple(utf8, size, wrap, static_cast<int>(align));
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    // SDL_ttf needs a terminated string, which a string_view does not promise. The same copy later
    // moves into the cache key.
    std::string text(utf8);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (wrap >= 0) {
        // The alignment is state of the shared font, so it is set before each wrapped render.
        TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrap));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    // Size and ink are read before the surface is freed, and the surface is freed before the
    // texture is checked, so neither outcome leaks it. A failed texture is not cached.
    Entry e{tex, s->w, s->h, inkOf(s), frame_};
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // Map nodes do not move, so the returned pointer survives later insertions and ends only when
    // endFrame() erases the entry.
    return &cache_.emplace(Key{std::move(text), size, wrap, static_cast<int>(align)}, e)
                .first->second;
}

Vec2 TextCache::measure(std::string_view utf8, float pixelSize) {
    int size = fontSizeFor(pixelSize);
    auto known = sizes_.find(std::make_tuple(utf8, size));
    if (known != sizes_.end()) return known->second;
    TTF_Font* f = font(size);
    // Empty text is one line high and has no width. Without a font the height falls back to
    // pixelSize. Neither answer is stored.
    if (!f || utf8.empty()) return {0, f ? static_cast<float>(TTF_FontHeight(f)) : pixelSize};
    // Lines separated by '\n': the widest line, and one line skip per extra line.
    int widest = 0, lines = 0;
    std::size_t start = 0;
    // The <= gives a final '\n' its empty last line: "ab\n" has size 3, so start goes 0, 3, 4 and
    // two lines are counted.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string line(utf8.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    // With a font height of 19 and a line skip of 20, two lines are 39 high.
    float height = TTF_FontHeight(f) + (lines - 1) * static_cast<float>(TTF_FontLineSkip(f));
    Vec2 result{static_cast<float>(widest), height};
    if (sizes_.size() > kCacheLimit * 4) sizes_.clear();
    sizes_.emplace(std::make_tuple(std::string(utf8), size), result);
    return result;
}

const TextCache::Entry* TextCache::placed(std::string_view utf8, const Rect& box, float pixelSize,
                                          TextAlign align, Vec2& at) {
    int size = fontSizeFor(pixelSize);
    Vec2 natural = measure(utf8, pixelSize);
    bool multiline = utf8.find('\n') != std::string_view::npos;
    // Half a pixel of slack absorbs rounding: in a box 100 wide, 100.4 stays on one line and 101
    // wraps. A box without width sets no limit. The wrap width below is at least 1, because 0
    // would mean breaking at '\n' only.
    bool tooWide = box.w > 0 && natural.x > box.w + 0.5f;
    // -1: one line; 0: break at '\n' only; >0: also wrap at that width.
    int wrap = tooWide ? std::max(1, static_cast<int>(box.w)) : (multiline ? 0 : -1);
    const Entry* e = rendered(utf8, size, wrap, align);
    if (!e || !e->texture) return nullptr;
    float x = box.x;
    if (align == TextAlign::Center) x = box.x + (box.w - e->w) * 0.5f;
    if (align == TextAlign::Right) x = box.x + box.w - e->w;
    // Whole pixels keep the linear filter from blurring glyphs. Text taller than the box sticks
    // out above and below alike.
    at = {std::round(x), std::round(box.y + (box.h - e->h) * 0.5f)};
    return e;
}

Rect TextCache::ink(std::string_view utf8, const Rect& box, float pixelSize, TextAlign align) {
    Vec2 at;
    const Entry* e = utf8.empty() ? nullptr : placed(utf8, box, pixelSize, align, at);
    if (!e) return {box.x, box.y, 0, 0};
    return {at.x + e->ink.x, at.y + e->ink.y, static_cast<float>(e->ink.w),
            static_cast<float>(e->ink.h)};
}

void TextCache::draw(std::string_view utf8, const Rect& box, float pixelSize, Color color,
                     TextAlign align) {
    if (utf8.empty() || color.a <= 0) return;
    Vec2 at;
    const Entry* e = placed(utf8, box, pixelSize, align, at);
    if (!e) return;
    auto to8 = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // Modulation multiplies the white pixels, which yields the colour itself. It is state of the
    // cached texture, shared by all labels with this entry, so every draw sets it again.
    SDL_SetTextureColorMod(e->texture, to8(color.r), to8(color.g), to8(color.b));
    SDL_SetTextureAlphaMod(e->texture, to8(color.a));
    SDL_FRect dst{at.x, at.y, static_cast<float>(e->w), static_cast<float>(e->h)};
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

void TextCache::endFrame() {
    ++frame_;
    if (cache_.size() <= kCacheLimit) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A texture last used in frame 100 goes when frame_ reaches 401, as 301 > 300.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::backend
