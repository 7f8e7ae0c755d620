#include "engine/backend/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/shape_library.h"
#include "engine/services/log.h"

namespace eng::backend {

namespace {

constexpr std::string_view kEmojiPrefix = "emoji/";
constexpr std::string_view kShapePrefix = "shape/";
constexpr std::size_t kCacheLimit = 384;
constexpr std::uint64_t kKeepFrames = 600;

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

int emojiBucket(float w, float h) {
    int need = static_cast<int>(std::ceil(std::max(w, h)));
    int size = 16;
    while (size < need && size < 512) size *= 2;
    return size;
}

int shapeBucket(float v) {
    int need = static_cast<int>(std::ceil(v));
    need = std::clamp(need, 8, 2048);
    return (need + 7) / 8 * 8;
}

// Codepoints are lowercase hex words joined by '-': nothing else may reach the file system.
bool validEmojiCode(std::string_view code) {
    if (code.empty() || code.size() > 64) return false;
    for (char ch : code)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || ch == '-')) return false;
    return true;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path emojiDirectory)
    : renderer_(renderer), emojiDir_(std::move(emojiDirectory)) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

std::filesystem::path SpriteCache::emojiFile(std::string_view code) const {
    return emojiDir_ / (std::string(code) + ".svg");
}

void SpriteCache::reportMissing(std::string_view sprite) {
    if (missing_.insert(std::string(sprite)).second)
        Log::error("unknown sprite: " + std::string(sprite));
}

SpriteInfo SpriteCache::info(std::string_view sprite) {
    auto known = infos_.find(sprite);
    if (known != infos_.end()) return known->second;
    SpriteInfo info;
    if (startsWith(sprite, kShapePrefix)) {
        int w = 0, h = 0;
        if (shapeDesignedSize(sprite.substr(kShapePrefix.size()), w, h)) info = {true, w, h};
    } else if (startsWith(sprite, kEmojiPrefix)) {
        std::string_view code = sprite.substr(kEmojiPrefix.size());
        std::error_code ec;
        if (validEmojiCode(code) && std::filesystem::exists(emojiFile(code), ec))
            info = {true, kEmojiNaturalSize, kEmojiNaturalSize};
    }
    if (infos_.size() > kCacheLimit * 8) infos_.clear();
    infos_.emplace(std::string(sprite), info);
    return info;
}

SDL_Texture* SpriteCache::texture(std::string_view sprite, float w, float h) {
    int bw, bh;
    if (startsWith(sprite, kEmojiPrefix)) {
        bw = bh = emojiBucket(w, h);
    } else if (startsWith(sprite, kShapePrefix)) {
        bw = shapeBucket(w);
        bh = shapeBucket(h);
    } else {
        reportMissing(sprite);
        return nullptr;
    }
    auto it = textures_.find(std::make_tuple(sprite, bw, bh));
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (missing_.count(sprite)) return nullptr;
    SDL_Texture* tex = load(sprite, bw, bh);
    if (!tex) {
        reportMissing(sprite);
        return nullptr;
    }
    textures_.emplace(Key{std::string(sprite), bw, bh}, Entry{tex, frame_});
    return tex;
}

SDL_Surface* SpriteCache::loadEmoji(std::string_view code, int size) {
    if (!validEmojiCode(code)) return nullptr;
    std::string file = emojiFile(code).string();
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    return s;
}

SDL_Texture* SpriteCache::load(std::string_view sprite, int w, int h) {
    SDL_Surface* surface = nullptr;
    if (startsWith(sprite, kEmojiPrefix))
        surface = loadEmoji(sprite.substr(kEmojiPrefix.size()), w);
    else
        surface = paintShape(sprite.substr(kShapePrefix.size()), w, h);
    if (!surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

void SpriteCache::endFrame() {
    ++frame_;
    if (textures_.size() <= kCacheLimit) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::backend
