#pragma once
// Textures of named sprites, made on first use at the whole-pixel size they are drawn at, so a
// sprite is copied one texel to one pixel instead of being scaled:
//   "emoji/<codepoint>"  the art set's SVG (e.g. "emoji/1f33d", corn), rasterised at that size
//                        (up to 512);
//   "picture/<name>"     one of the game's own SVG pictures (setPictureDirectory), the same way;
//   "shape/<name>"       a picture painted by code (shape_library.h) at that size (up to 4096;
//                        shapes that only vary downwards are painted narrow and stretched).
//                        One wider than kWholeUpTo is painted in kParts column parts, each
//                        made only when it is seen: a hill three screens wide costs a screen.
// Mirrored sprites get their own mirrored texture for the same reason.
// When a sprite's size keeps changing (a zoom, a growing crop) the nearest texture already made
// stands in, scaled, and the exact one is painted once the size has held for a few frames: a
// pinch does not paint a picture per frame. With setPaintsAside, those sizes are painted on a
// thread of their own (picture_painter.h) while the stand-in shows, so no frame waits for them;
// a sprite's first picture is always painted at once. Unused textures are dropped when the
// cache grows.
// With a picture store (keepPicturesIn), pictures an earlier run made are read back instead of
// painted, and the first pictures of each run (its start's) are kept for the next.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/backend/picture_painter.h"
#include "engine/backend/picture_store.h"
#include "engine/backend/view_key_less.h"
#include "engine/render/render_device.h"

namespace eng::backend {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;  // null for an unknown sprite
    int width = 0, height = 0;       // its texels
    bool opaque = false;             // every texel fully opaque: copied without blending
    bool standIn = false;            // of another size, standing in while the size changes
    bool tinted = false;             // the asked tint is painted in: draw it untinted
};

class SpriteCache {
  public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path emojiDirectory);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture for drawing the whole sprite into a width x height pixel rectangle, mirrored
    // as asked. A tint (0xRRGGBB, white for none) that holds for a few frames is painted into a
    // texture of its own, since the software renderer tints through a slow general blend.
    // With part >= 0, the texture of that column part (see parts()) of the picture.
    SpriteTexture texture(std::string_view sprite, int width, int height, bool flipX, bool flipY,
                          std::uint32_t tint = kNoTint, int part = kWhole);
    static constexpr std::uint32_t kNoTint = 0xffffff;
    static constexpr int kWhole = -1;
    // How many column parts the sprite drawn width pixels wide is made of; 0 when it is made
    // whole. Part k of a picture w pixels wide is its columns [k * w / n, (k + 1) * w / n),
    // counted in the picture as drawn (mirrored when it is).
    int parts(std::string_view sprite, int width) const;
    static constexpr int kWholeUpTo = 1024;
    static constexpr int kParts = 16;
    // Marks a part that is on screen but not drawn this frame as still in use.
    void keepPart(std::string_view sprite, int width, int height, bool flipX, bool flipY,
                  std::uint32_t tint, int part);
    SpriteInfo info(std::string_view sprite);
    // Whether the sprite's pictures made so far are opaque through (false before any is made).
    bool opaque(std::string_view sprite) const;
    // Where "picture/<name>" sprites are: <dir>/<name>.svg. None until set.
    void setPictureDirectory(std::filesystem::path dir);
    // Drops textures not used for a while and forgets sizes no longer asked for; call once per
    // frame.
    void endFrame();
    std::size_t size() const { return textures_.size(); }
    // Pictures painted or rasterised so far (each costs real time).
    std::size_t madeCount() const { return made_; }
    // Stand-ins handed out so far.
    std::size_t standInCount() const { return standIns_; }
    // While set, a new size is painted at once (within the frame's budget) instead of waiting;
    // painting aside, it is queued at once.
    void setPaintAtOnce(bool on) { paintAtOnce_ = on; }
    // Keeps pictures between runs in dir (see picture_store.h); not when the program cannot
    // tell its own build.
    void keepPicturesIn(const std::filesystem::path& dir);
    // Pictures read back from the store instead of made (counted in madeCount() too).
    std::size_t readBackCount() const { return store_ ? store_->reads() : 0; }
    // Paints new sizes of pictures already shown on a thread of its own; they are taken at the
    // end of the frame in which they are done.
    void setPaintsAside(bool on);
    // Pictures being painted aside.
    std::size_t paintingAside() const { return painting_.size(); }
    // Until the pictures painted aside are done and taken (scripted checks).
    void finishPaintingAside();

    static constexpr int kEmojiNaturalSize = 72;  // reported size of the 36-unit SVG art
    static constexpr int kSettleFrames = 8;       // frames a new size must hold to be painted
    static constexpr int kPaintsPerFrame = 2;     // settled sizes painted per frame at most
    // Pictures a run writes to its store: the start's (a farm's first frame makes about 60);
    // what a zoom paints later is not kept.
    static constexpr std::size_t kKeptPerRun = 160;

  private:
    struct Entry {
        SpriteTexture sprite;
        std::uint64_t lastUsed = 0;
    };
    struct Pending {
        std::uint64_t since = 0, lastAsked = 0;
    };
    // name, texel width, texel height (of the whole picture), mirrored x, mirrored y, tint
    // painted in, column part (kWhole for all of it)
    using Key = std::tuple<std::string, int, int, bool, bool, std::uint32_t, int>;
    using Textures = std::map<Key, Entry, ViewKeyLess>;
    // The size the sprite is painted at when drawn w x h (limits, narrow shapes).
    static void paintSize(std::string_view sprite, int& w, int& h);
    SpriteTexture load(std::string_view sprite, int w, int h, bool flipX, bool flipY,
                       std::uint32_t tint, int part);
    SpriteTexture textureOf(SDL_Surface* surface, bool opaque);
    // Queues the picture of key on the painter (once); false when there is no painter.
    bool paintAside(const Key& key);
    // Takes the pictures the painter finished.
    void takePainted();
    // The tinted texture when it is made or may be made now; none otherwise.
    SpriteTexture tinted(std::string_view sprite, int w, int h, bool flipX, bool flipY,
                         std::uint32_t tint, int part);
    // The sprite's texture closest in size with these flips, part and painted-in tint.
    Textures::iterator nearest(std::string_view sprite, int w, int h, bool flipX, bool flipY,
                               int part, std::uint32_t withTint = kNoTint);
    // Drops the parts of a picture that have been off screen for a while it was drawn.
    void dropUnseenParts();
    // The SVG file behind an "emoji/" or "picture/" sprite; empty for any other or a bad name.
    std::filesystem::path svgFile(std::string_view sprite) const;
    // The picture made anew: rasterised from the SVG's text or painted (a column part of it),
    // mirrored and tinted.
    static SDL_Surface* make(std::string_view sprite, const std::string& svgText, int w, int h,
                             bool flipX, bool flipY, std::uint32_t tint, int part);
    std::string storeKey(std::string_view sprite, const std::string& svgText, int w, int h,
                         bool flipX, bool flipY, std::uint32_t tint, int part) const;
    void reportMissing(std::string_view sprite);
    SpriteTexture remember(Key key, SpriteTexture made);

    SDL_Renderer* renderer_;
    std::filesystem::path emojiDir_;
    std::filesystem::path pictureDir_;
    std::unique_ptr<PictureStore> store_;
    std::string programStamp_;
    std::size_t kept_ = 0;
    Textures textures_;
    std::map<Key, Pending, ViewKeyLess> pending_;           // sizes asked for but not painted yet
    std::map<Key, Pending, ViewKeyLess> pendingTints_;      // tints asked for, not painted in yet
    std::set<std::string, std::less<>> missing_;            // reported once each
    std::map<std::string, SpriteInfo, std::less<>> infos_;  // answers of info(), by name
    std::uint64_t frame_ = 0;
    int paintsThisFrame_ = 0;
    std::size_t made_ = 0, standIns_ = 0;
    bool paintAtOnce_ = false;
    // Pictures being painted aside, by key and by ticket; the painter last, so it stops first.
    std::map<Key, std::uint64_t, ViewKeyLess> painting_;
    std::map<std::uint64_t, Key> tickets_;
    std::unique_ptr<PicturePainter> painter_;
};

}  // namespace eng::backend
