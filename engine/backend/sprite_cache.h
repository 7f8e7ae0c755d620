#pragma once
// Textures of named sprites, made on first use at the size they are drawn at:
//   "emoji/<codepoint>"  the art set's SVG (e.g. "emoji/1f33d", corn), rasterised at the next
//                        power of two at or above the drawn size (16..512), so it stays crisp;
//   "shape/<name>"       a picture painted by code (shape_library.h) at the drawn size,
//                        rounded up to a multiple of 8.
// Unused textures are dropped when the cache grows large.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/render_device.h"

namespace eng::backend {

class SpriteCache {
  public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path emojiDirectory);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture for drawing the sprite into a w x h pixel rectangle; null for an unknown name.
    SDL_Texture* texture(std::string_view sprite, float w, float h);
    SpriteInfo info(std::string_view sprite);
    // Drops textures not used for a while; call once per frame.
    void endFrame();
    std::size_t size() const { return textures_.size(); }

    static constexpr int kEmojiNaturalSize = 72;  // reported size of the 36-unit SVG art

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;
    SDL_Texture* load(std::string_view sprite, int w, int h);
    SDL_Surface* loadEmoji(std::string_view code, int size);
    std::filesystem::path emojiFile(std::string_view code) const;
    void reportMissing(std::string_view sprite);

    SDL_Renderer* renderer_;
    std::filesystem::path emojiDir_;
    std::map<Key, Entry, std::less<>> textures_;
    std::set<std::string, std::less<>> missing_;            // reported once each
    std::map<std::string, SpriteInfo, std::less<>> infos_;  // answers of info(), by name
    std::uint64_t frame_ = 0;
};

}  // namespace eng::backend
