#pragma once
// Text drawn with SDL_ttf (DejaVu Sans, which covers Vietnamese). Lines are rendered white once
// per (text, size, wrap width, alignment) and coloured at draw time, so a label that changes
// colour (a pressed button) does not make new textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/backend/view_key_less.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace eng::backend {

class TextCache {
  public:
    // DejaVu Sans, the bold face when bold is set.
    TextCache(SDL_Renderer* renderer, bool bold);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ready() const { return !fontFile_.empty(); }
    // Draws text inside box: horizontally by align, vertically centred; wraps at the box width
    // when a line is too long.
    void draw(std::string_view utf8, const Rect& box, float pixelSize, Color color,
              TextAlign align);
    Vec2 measure(std::string_view utf8, float pixelSize);
    // The screen rectangle of the pixels draw() would cover with ink; empty for no text.
    Rect ink(std::string_view utf8, const Rect& box, float pixelSize, TextAlign align);
    void endFrame();

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        SDL_Rect ink{0, 0, 0, 0};  // the visible pixels within the texture
        std::uint64_t lastUsed = 0;
    };
    // The rendered text for a box and where its top-left corner goes; null without a font.
    const Entry* placed(std::string_view utf8, const Rect& box, float pixelSize, TextAlign align,
                        Vec2& at);
    using Key = std::tuple<std::string, int, int, int>;  // text, size, wrap width, align
    TTF_Font* font(int size);
    const Entry* rendered(std::string_view utf8, int size, int wrap, TextAlign align);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    TTF_Font* font_ = nullptr;  // at fontSize_
    int fontSize_ = 0;
    bool triedFont_ = false;
    std::map<Key, Entry, ViewKeyLess> cache_;
    // Sizes by (text, font size): labels are measured every frame, so this must not allocate.
    std::map<std::tuple<std::string, int>, Vec2, ViewKeyLess> sizes_;
    std::uint64_t frame_ = 0;
};

// The DejaVu Sans file (regular or bold) found on this system; empty when none is.
std::string findDejaVuSans(bool bold);

}  // namespace eng::backend
