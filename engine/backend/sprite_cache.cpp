#include "engine/backend/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/backend/shape_library.h"
#include "engine/services/log.h"

namespace eng::backend {

namespace {

constexpr std::string_view kEmojiPrefix = "emoji/";
constexpr std::string_view kShapePrefix = "shape/";
constexpr std::string_view kPicturePrefix = "picture/";
// A threshold, not a hard cap: above it endFrame() drops only textures idle for more than
// kKeepFrames, so a busy scene can hold more.
constexpr std::size_t kCacheLimit = 384;
constexpr std::uint64_t kKeepFrames = 600;
constexpr int kLargestEmoji = 512;
constexpr int kLargestShape = 4096;
// Frames a part of a wide picture may stay off screen while the picture is drawn.
constexpr std::uint64_t kPartKeepFrames = 30;

// substr() shortens the count when s is shorter than the prefix, so a short name simply compares
// unequal.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Codepoints are lowercase hex words joined by '-': nothing else may reach the file system.
bool validEmojiCode(std::string_view code) {
    if (code.empty() || code.size() > 64) return false;
    for (char ch : code)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || ch == '-')) return false;
    return true;
}

// Picture names are lowercase words joined by '_' or '-', for the same reason.
bool validPictureName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char ch : name)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || ch == '-' || ch == '_'))
            return false;
    return true;
}

bool isSvgSprite(std::string_view sprite) {
    return startsWith(sprite, kEmojiPrefix) || startsWith(sprite, kPicturePrefix);
}

// Mirrors a 32-bit surface in place.
void mirror(SDL_Surface* s, bool flipX, bool flipY) {
    SDL_LockSurface(s);
    auto row = [s](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                         static_cast<std::ptrdiff_t>(y) * s->pitch);
    };
    if (flipX)
        for (int y = 0; y < s->h; ++y) std::reverse(row(y), row(y) + s->w);
    // Only half the rows are visited, since each swap settles two. With 5 rows, 0 swaps with 4 and
    // 1 with 3, and the middle row stays.
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
    SDL_UnlockSurface(s);
}

// Multiplies each texel's colour by the tint as the renderer's colour modulation does.
void paintTint(SDL_Surface* s, std::uint32_t tint) {
    // The shifts below assume this channel layout; a surface in another format is left untinted.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const Uint32 tr = (tint >> 16) & 0xff, tg = (tint >> 8) & 0xff, tb = tint & 0xff;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = px[x];
            // Integer division rounds down: a channel of 200 under a tint of 128 gives 200 * 128 /
            // 255 = 100. A tint channel of 255 leaves the value as it was, and alpha is not
            // touched.
            const Uint32 r = ((p >> 16) & 0xff) * tr / 255, g = ((p >> 8) & 0xff) * tg / 255;
            const Uint32 b = (p & 0xff) * tb / 255;
            px[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(s);
}

// The whole file; false when it cannot be read (or has no name).
bool readWholeFile(const std::filesystem::path& file, std::string& out) {
    if (file.empty()) return false;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[16384];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    // fread() returns 0 both at the end of the file and on an error; ferror() tells them apart.
    // After an error, out may hold the part read so far.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Stops at the first texel that is not opaque. Another format counts as not opaque, which costs
// speed when drawing but cannot lose transparency.
bool fullyOpaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((px[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path emojiDirectory)
    : renderer_(renderer), emojiDir_(std::move(emojiDirectory)) {}

// The renderer is borrowed, not owned, and must still exist here, because the textures belong to
// it.
SpriteCache::~SpriteCache() {
    painter_.reset();
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.sprite.texture);
}

void SpriteCache::setPictureDirectory(std::filesystem::path dir) {
    pictureDir_ = std::move(dir);
    // Remembered answers for pictures depended on the old directory, including those that said a
    // picture does not exist.
    infos_.clear();
}

// An empty path means "no file": info() and readWholeFile() both test for it, so a rejected name
// does not reach the disk.
std::filesystem::path SpriteCache::svgFile(std::string_view sprite) const {
    if (startsWith(sprite, kEmojiPrefix)) {
        std::string_view code = sprite.substr(kEmojiPrefix.size());
        if (validEmojiCode(code)) return emojiDir_ / (std::string(code) + ".svg");
    } else if (startsWith(sprite, kPicturePrefix)) {
        std::string_view name = sprite.substr(kPicturePrefix.size());
        if (!pictureDir_.empty() && validPictureName(name))
            return pictureDir_ / (std::string(name) + ".svg");
    }
    return {};
}

// insert() reports whether the name was new, which limits the log to one line per name. The set
// also stops texture() and tinted() from trying to load the name again every frame.
void SpriteCache::reportMissing(std::string_view sprite) {
    if (missing_.insert(std::string(sprite)).second)
        Log::error("unknown sprite: " + std::string(sprite));
}

SpriteInfo SpriteCache::info(std::string_view sprite) {
    auto known = infos_.find(sprite);
    // Failures are remembered too, so asking about an unknown name every frame does not query the
    // file system each time.
    if (known != infos_.end()) return known->second;
    SpriteInfo info;
    if (startsWith(sprite, kShapePrefix)) {
        int w = 0, h = 0;
        if (shapeDesignedSize(sprite.substr(kShapePrefix.size()), w, h)) info = {true, w, h};
    } else if (isSvgSprite(sprite)) {
        const std::filesystem::path file = svgFile(sprite);
        // With an error code, exists() reports trouble as false instead of throwing.
        std::error_code ec;
        if (!file.empty() && std::filesystem::exists(file, ec))
            info = {true, kEmojiNaturalSize, kEmojiNaturalSize};
    }
    // The whole map is emptied once it holds more than 384 * 8 = 3072 names; the answers are
    // simply worked out again when asked for.
    if (infos_.size() > kCacheLimit * 8) infos_.clear();
    infos_.emplace(std::string(sprite), info);
    return info;
}

bool SpriteCache::opaque(std::string_view sprite) const {
    // Every picture made of it, parts of a wide one included.
    bool any = false;
    // Painted sizes are at least 1 and kWhole is the lowest part number, so this key sorts before
    // every texture of the sprite and the loop starts at the first one.
    for (auto it = textures_.lower_bound(std::make_tuple(sprite, 0, 0, false, false, 0u, kWhole));
         it != textures_.end() && std::get<0>(it->first) == sprite; ++it) {
        if (!it->second.sprite.opaque) return false;
        any = true;
    }
    return any;
}

// Every lookup by size must pass through here first, because keys hold painted sizes, not drawn
// ones. An emoji drawn at 700 x 700 is kept as 512 x 512 and shares that texture with every larger
// square size. Zero or negative sizes become 1.
void SpriteCache::paintSize(std::string_view sprite, int& w, int& h) {
    if (startsWith(sprite, kShapePrefix)) {
        w = shapePaintWidth(sprite.substr(kShapePrefix.size()), w);
        w = std::clamp(w, 1, kLargestShape);
        h = std::clamp(h, 1, kLargestShape);
    } else {
        w = std::clamp(w, 1, kLargestEmoji);
        h = std::clamp(h, 1, kLargestEmoji);
    }
}

int SpriteCache::parts(std::string_view sprite, int width) const {
    if (!startsWith(sprite, kShapePrefix)) return 0;
    int h = 1;
    paintSize(sprite, width, h);
    // The painted width decides, not the drawn one, so a shape painted narrow and stretched stays
    // whole. A painted width of 1024 gives 0 parts, 1025 gives 16.
    return width > kWholeUpTo ? kParts : 0;
}

// Only refreshes a texture that already exists. A part that has not been made is left alone, since
// texture() makes it when it is drawn.
void SpriteCache::keepPart(std::string_view sprite, int w, int h, bool flipX, bool flipY,
                           std::uint32_t tint, int part) {
    paintSize(sprite, w, h);
    auto it = textures_.find(std::make_tuple(sprite, w, h, flipX, flipY, tint, part));
    if (it != textures_.end()) it->second.lastUsed = frame_;
}

SpriteCache::Textures::iterator SpriteCache::nearest(std::string_view sprite, int w, int h,
                                                     bool flipX, bool flipY, int part,
                                                     std::uint32_t withTint) {
    auto best = textures_.end();
    long bestDistance = std::numeric_limits<long>::max();
    // Keys sort by name first: the sprite's textures lie together. A part stands in for the
    // same part at another size: parts are the same share of the picture at every size.
    for (auto it = textures_.lower_bound(std::make_tuple(sprite, 0, 0, false, false, 0u, kWhole));
         it != textures_.end() && std::get<0>(it->first) == sprite; ++it) {
        const auto& [name, tw, th, fx, fy, tint, p] = it->first;
        if (fx != flipX || fy != flipY || tint != withTint || p != part) continue;
        // Distance is the width difference plus the height difference. For 100 x 100, a 90 x 100
        // texture is 10 away and a 104 x 104 one is 8 away, so the latter wins. On a tie the first
        // in key order stays.
        long distance = std::labs(static_cast<long>(tw) - w) + std::labs(static_cast<long>(th) - h);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = it;
        }
    }
    return best;
}

SpriteTexture SpriteCache::texture(std::string_view sprite, int w, int h, bool flipX, bool flipY,
                                   std::uint32_t tint, int part) {
    if (!isSvgSprite(sprite) && !startsWith(sprite, kShapePrefix)) {
        reportMissing(sprite);
        return {};
    }
    // A part number out of range, or any part of a sprite that is made whole, gets an empty result
    // without being logged as missing. The drawn width is needed here, so this comes before
    // paintSize() changes it.
    if (part != kWhole && (part < 0 || part >= kParts || parts(sprite, w) == 0)) return {};
    paintSize(sprite, w, h);
    // When no tinted texture is ready the code falls through to the untinted one. Its tinted flag
    // stays false, which tells the caller to apply the tint while drawing.
    if (tint != kNoTint) {
        SpriteTexture made = tinted(sprite, w, h, flipX, flipY, tint, part);
        if (made.texture) return made;
    }
    auto it = textures_.find(std::make_tuple(sprite, w, h, flipX, flipY, kNoTint, part));
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.sprite;
    }
    if (missing_.count(sprite)) return {};
    Key key{std::string(sprite), w, h, flipX, flipY, kNoTint, part};
    if (auto standing = nearest(sprite, w, h, flipX, flipY, part); standing != textures_.end()) {
        // A size not seen before: a close texture stands in until the size has held for a
        // while; one far off (more than a third) is repainted at once.
        Entry* stand = &standing->second;
        const int nw = std::get<1>(standing->first), nh = std::get<2>(standing->first);
        // The third is taken of the size asked for. For a width of 90, textures 60 to 120 wide are
        // close (30 * 3 <= 90), while one of 59 is not (31 * 3 = 93).
        bool close = std::abs(nw - w) * 3 <= w && std::abs(nh - h) * 3 <= h;
        // try_emplace() keeps an existing entry, so since stays at the first request while
        // lastAsked moves on. A size first asked for in frame 100 and in every frame after it is
        // settled in frame 108.
        auto [p, fresh] = pending_.try_emplace(key, Pending{frame_, frame_});
        p->second.lastAsked = frame_;
        bool settled = !fresh && frame_ - p->second.since >= kSettleFrames;
        const bool waits = close && !settled && !paintAtOnce_;
        // The order matters: paintAside() queues work as a side effect, so it may run only once
        // waiting is over. Without a painter it returns false and the frame's budget decides; a
        // size over budget keeps its pending entry and is still settled next frame.
        if (waits || paintAside(key) || paintsThisFrame_ >= kPaintsPerFrame) {
            stand->lastUsed = frame_;
            ++standIns_;
            SpriteTexture standIn = stand->sprite;
            standIn.standIn = true;
            return standIn;
        }
        pending_.erase(p);
    }
    SpriteTexture made = load(sprite, w, h, flipX, flipY, kNoTint, part);
    if (!made.texture) {
        reportMissing(sprite);
        return {};
    }
    return remember(std::move(key), made);
}

// An empty result is not an error here: it sends texture() on to the untinted picture. That is
// also how a changing tint is drawn, because each new tint is a new key that starts its own wait.
SpriteTexture SpriteCache::tinted(std::string_view sprite, int w, int h, bool flipX, bool flipY,
                                  std::uint32_t tint, int part) {
    auto it = textures_.find(std::make_tuple(sprite, w, h, flipX, flipY, tint, part));
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.sprite;
    }
    // Made for a picture drawn into the kept layer, or once the exact size exists and the tint
    // has held (a fade changes it every frame).
    auto plain = textures_.find(std::make_tuple(sprite, w, h, flipX, flipY, kNoTint, part));
    if (missing_.count(sprite)) return {};
    Key key{std::string(sprite), w, h, flipX, flipY, tint, part};
    if (plain == textures_.end() && painter_) {
        // Painting aside, the same tint at another size stands in (a tinted picture may have
        // replaced the untinted one, which is then no stand-in).
        auto standing = nearest(sprite, w, h, flipX, flipY, part, tint);
        if (standing != textures_.end()) {
            // Painted once the size has held, as an untinted one is.
            const int nw = std::get<1>(standing->first), nh = std::get<2>(standing->first);
            // The same one-third rule as for untinted sizes in texture().
            const bool close = std::abs(nw - w) * 3 <= w && std::abs(nh - h) * 3 <= h;
            auto [p, fresh] = pending_.try_emplace(key, Pending{frame_, frame_});
            p->second.lastAsked = frame_;
            const bool settled = !fresh && frame_ - p->second.since >= kSettleFrames;
            if (!(close && !settled && !paintAtOnce_)) paintAside(key);
            standing->second.lastUsed = frame_;
            ++standIns_;
            SpriteTexture standIn = standing->second.sprite;
            standIn.standIn = true;
            return standIn;
        }
    }
    // Without the untinted picture at this size, texture() has to provide that one first; the
    // tint's wait begins on a later request.
    if (plain == textures_.end() && !paintAtOnce_) return {};
    auto [p, fresh] = pendingTints_.try_emplace(key, Pending{frame_, frame_});
    p->second.lastAsked = frame_;
    const bool settled = !fresh && frame_ - p->second.since >= kSettleFrames;
    if (!settled && !paintAtOnce_) return {};
    // Painting aside needs something to show meanwhile, which is the untinted picture. When that
    // is absent, the tinted one is painted here within the budget.
    if (plain != textures_.end() && paintAside(key)) return {};
    if (paintsThisFrame_ >= kPaintsPerFrame) return {};
    pendingTints_.erase(p);
    SpriteTexture made = load(sprite, w, h, flipX, flipY, tint, part);
    // Not reported here, since texture() goes on to the untinted picture and logs the name if that
    // fails as well.
    if (!made.texture) return {};
    made.tinted = true;
    // The untinted picture goes unless something else drew it this frame: a wide one is big.
    if (plain != textures_.end() && plain->second.lastUsed < frame_) {
        SDL_DestroyTexture(plain->second.sprite.texture);
        textures_.erase(plain);
    }
    return remember(std::move(key), made);
}

// The key must not be in textures_ yet: emplace() would keep the old entry and nothing would own
// the new texture. Both callers have looked the key up before painting.
SpriteTexture SpriteCache::remember(Key key, SpriteTexture made) {
    ++paintsThisFrame_;
    ++made_;
    textures_.emplace(std::move(key), Entry{made, frame_});
    return made;
}

void SpriteCache::keepPicturesIn(const std::filesystem::path& dir) {
    programStamp_ = programStamp();
    // Without a stamp, pictures of different builds would share keys, so there is no store at all
    // and load() paints everything.
    store_ = programStamp_.empty() ? nullptr : std::make_unique<PictureStore>(dir);
}

// The key names everything that affects the pixels. An SVG is identified by its length and hash,
// so editing the file gives a new key; a shape is identified by the program stamp, as its picture
// comes from code. A mirrored 40 x 20 shape adds " 40x20 mirrored tint ffffff part -1 from code by
// " and the stamp to its name.
std::string SpriteCache::storeKey(std::string_view sprite, const std::string& svgText, int w, int h,
                                  bool flipX, bool flipY, std::uint32_t tint, int part) const {
    char shape[112];
    std::snprintf(shape, sizeof shape, " %dx%d%s%s tint %06x part %d from ", w, h,
                  flipX ? " mirrored" : "", flipY ? " upside-down" : "",
                  static_cast<unsigned>(tint), part);
    std::string key = std::string(sprite) + shape;
    if (isSvgSprite(sprite)) {
        char svg[48];
        std::snprintf(svg, sizeof svg, "svg %zu %016llx", svgText.size(),
                      static_cast<unsigned long long>(pictureHash(svgText.data(), svgText.size())));
        key += svg;
    } else {
        key += "code";
    }
    return key + " by " + programStamp_;
}

// Uses its arguments and no cache state, which lets the painter run it away from the frame. The
// caller owns the returned surface; null means the picture could not be made.
SDL_Surface* SpriteCache::make(std::string_view sprite, const std::string& svgText, int w, int h,
                               bool flipX, bool flipY, std::uint32_t tint, int part) {
    SDL_Surface* s = nullptr;
    if (isSvgSprite(sprite)) {
        // The stream reads straight from svgText without copying, so the text must outlive it. The
        // image loader does not close the stream, hence the explicit close.
        SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
        if (rw) {
            s = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
        // Mirroring, tinting and the opacity test work on this format. If the conversion fails, s
        // becomes null and is caught below.
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = converted;
        }
    } else if (part == kWhole) {
        s = paintShape(sprite.substr(kShapePrefix.size()), w, h);
    } else {
        // The part's columns in the picture as drawn; mirrored, they come from the other side.
        int from = part * w / kParts, to = (part + 1) * w / kParts;
        // In a picture 1600 wide, part 0 is columns 0 to 100 as drawn, and mirrored it is painted
        // from columns 1500 to 1600. mirror() then reverses the columns inside the part. The pair
        // is computed before either variable is assigned, so both use the old values.
        if (flipX) std::tie(from, to) = std::pair{w - to, w - from};
        s = paintShapePart(sprite.substr(kShapePrefix.size()), w, h, from, to);
    }
    if (!s) return nullptr;
    if (flipX || flipY) mirror(s, flipX, flipY);
    if (tint != kNoTint) paintTint(s, tint);
    return s;
}

SpriteTexture SpriteCache::load(std::string_view sprite, int w, int h, bool flipX, bool flipY,
                                std::uint32_t tint, int part) {
    std::string svgText;
    // The text is read even when the store has the picture, because its hash is part of the store
    // key.
    if (isSvgSprite(sprite) && !readWholeFile(svgFile(sprite), svgText)) return {};
    std::string key;
    bool opaque = false;
    SDL_Surface* surface = nullptr;
    if (store_) {
        key = storeKey(sprite, svgText, w, h, flipX, flipY, tint, part);
        surface = store_->read(key, opaque);
    }
    if (!surface) {
        surface = make(sprite, svgText, w, h, flipX, flipY, tint, part);
        if (!surface) return {};
        opaque = fullyOpaque(surface);
        // The limit is tested before writing, and only successful writes count towards it.
        // Pictures painted aside do not pass through here, so they are neither read from the store
        // nor written to it.
        if (store_ && kept_ < kKeptPerRun && store_->write(key, surface, opaque)) ++kept_;
    }
    return textureOf(surface, opaque);
}

// Takes ownership of the surface and frees it whether or not the texture is created, so callers
// must not touch it afterwards.
SpriteTexture SpriteCache::textureOf(SDL_Surface* surface, bool opaque) {
    if (!surface) return {};
    SpriteTexture made{nullptr, surface->w, surface->h, opaque};
    made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    return made;
}

void SpriteCache::dropUnseenParts() {
    // A picture's parts lie together, in part order, after its whole texture if any.
    auto samePicture = [](const Key& a, const Key& b) {
        return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b) &&
               std::get<2>(a) == std::get<2>(b) && std::get<3>(a) == std::get<3>(b) &&
               std::get<4>(a) == std::get<4>(b) && std::get<5>(a) == std::get<5>(b);
    };
    for (auto first = textures_.begin(); first != textures_.end();) {
        // kWhole is -1 and sorts before part 0, so a whole texture is stepped over before the run
        // of parts begins.
        if (std::get<6>(first->first) == kWhole) {
            ++first;
            continue;
        }
        auto last = first;
        std::uint64_t seen = 0;
        for (; last != textures_.end() && samePicture(first->first, last->first); ++last)
            seen = std::max(seen, last->second.lastUsed);
        for (auto it = first; it != last;) {
            // A part's age is measured against the most recently used part, not the current frame.
            // If that was frame 200, a part last used in 169 goes and one from 170 stays. When the
            // whole picture is off screen its parts stop ageing against each other and are left to
            // endFrame().
            if (it->second.lastUsed + kPartKeepFrames < seen) {
                SDL_DestroyTexture(it->second.sprite.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
        // Erasing from a map leaves other iterators valid, and last lies outside the erased range,
        // so it can start the next run.
        first = last;
    }
}

void SpriteCache::setPaintsAside(bool on) {
    if (on == (painter_ != nullptr)) return;
    painter_ = on ? std::make_unique<PicturePainter>() : nullptr;
    // Tickets mean something only to the painter that issued them, so both maps are emptied along
    // with it. Sizes still wanted are queued again when next asked for.
    painting_.clear();
    tickets_.clear();
}

// True means the picture is on its way and the caller should show something else for now; false
// leaves the painting to the caller. A key already queued returns true without a second job.
bool SpriteCache::paintAside(const Key& key) {
    if (!painter_) return false;
    if (painting_.count(key)) return true;
    const auto& [name, w, h, flipX, flipY, tint, part] = key;
    // A size of the same picture still waiting is no longer wanted.
    for (auto it = painting_.begin(); it != painting_.end();) {
        const Key& other = it->first;
        // cancel() comes last so that it is called only for another size of this same picture. If
        // it refuses, the entry stays and its result is taken as usual. painting_ and tickets_ are
        // changed together, because each is the other's index.
        if (std::get<0>(other) == name && std::get<3>(other) == flipX &&
            std::get<4>(other) == flipY && std::get<5>(other) == tint &&
            std::get<6>(other) == part && painter_->cancel(it->second)) {
            tickets_.erase(it->second);
            it = painting_.erase(it);
        } else {
            ++it;
        }
    }
    std::string svgText;
    // An unreadable SVG returns false, so texture() goes on to load() within its budget, and a
    // failure is reported there.
    if (isSvgSprite(name) && !readWholeFile(svgFile(name), svgText)) return false;
    // The job runs later, so it holds its own copies of the name, the text and the sizes instead
    // of referring to key.
    const std::uint64_t ticket = painter_->paint(
        [name = name, svgText = std::move(svgText), w = w, h = h, flipX = flipX, flipY = flipY,
         tint = tint, part = part] { return make(name, svgText, w, h, flipX, flipY, tint, part); });
    painting_.emplace(key, ticket);
    tickets_.emplace(ticket, key);
    return true;
}

void SpriteCache::takePainted() {
    if (!painter_) return;
    for (auto [ticket, surface] : painter_->take()) {
        auto at = tickets_.find(ticket);
        // The ticket is no longer known, so nobody wants the picture; the surface was handed over
        // by take() and has to be freed here.
        if (at == tickets_.end()) {
            if (surface) SDL_FreeSurface(surface);
            continue;
        }
        // The key is moved out before its entry is erased, as it is still needed to clear
        // painting_ and to file the texture.
        Key key = std::move(at->second);
        tickets_.erase(at);
        painting_.erase(key);
        SpriteTexture made = textureOf(surface, surface && fullyOpaque(surface));
        // A failed picture leaves both maps without its key, so it can be queued again.
        if (!made.texture) continue;
        // The same key may have been painted in place meanwhile. The existing texture is kept,
        // since emplace() would not replace it and the new one would be lost.
        if (textures_.count(key)) {
            SDL_DestroyTexture(made.texture);
            continue;
        }
        const auto& [name, w, h, flipX, flipY, tint, part] = key;
        if (tint != kNoTint) {
            made.tinted = true;
            // As when painted in place: the untinted picture goes unless drawn this frame.
            auto plain = textures_.find(std::make_tuple(name, w, h, flipX, flipY, kNoTint, part));
            if (plain != textures_.end() && plain->second.lastUsed < frame_) {
                SDL_DestroyTexture(plain->second.sprite.texture);
                textures_.erase(plain);
            }
        }
        ++made_;
        textures_.emplace(std::move(key), Entry{made, frame_});
    }
}

void SpriteCache::finishPaintingAside() {
    if (!painter_) return;
    painter_->finish();
    takePainted();
}

void SpriteCache::endFrame() {
    // Runs before the counter moves, so that "drawn this frame" in takePainted() still refers to
    // the frame just ending.
    takePainted();
    ++frame_;
    paintsThisFrame_ = 0;
    if (frame_ % kPartKeepFrames == 0) dropUnseenParts();
    // A size skipped for a frame starts its wait again.
    std::erase_if(pending_, [this](const auto& p) { return p.second.lastAsked + 1 < frame_; });
    std::erase_if(pendingTints_, [this](const auto& p) { return p.second.lastAsked + 1 < frame_; });
    // Below the limit textures stay however old they are; above it, those idle for more than 600
    // frames are destroyed.
    if (textures_.size() <= kCacheLimit) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.sprite.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::backend
