#pragma once
// The draw calls of one frame kept as data, so the renderer can tell whether a frame draws the
// same as the one before (and then do no pixel work at all) before it sends them on. Sizes of
// pictures and texts are asked of the device the list is made for.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/render_device.h"

namespace eng {

class DrawList : public RenderDevice {
  public:
    // Starts an empty list whose questions go to device.
    void begin(RenderDevice& device);
    // Sends the calls on, in order.
    void replay(RenderDevice& device) const;
    bool sameAs(const DrawList& other) const;
    void swap(DrawList& other) {
        calls_.swap(other.calls_);
        std::swap(used_, other.used_);
        texts_.swap(other.texts_);
        std::swap(textsUsed_, other.textsUsed_);
        srcs_.swap(other.srcs_);
    }
    std::size_t size() const { return used_; }

    int width() const override { return device_ ? device_->width() : 0; }
    int height() const override { return device_ ? device_->height() : 0; }
    void beginFrame(Color) override {}
    void drawSprite(std::string_view sprite, const Rect& dst, float degrees, Color tint,
                    bool flipX = false, bool flipY = false,
                    const Rect& src = Rect{0, 0, 1, 1}) override;
    void fillRect(const Rect& dst, Color color, float cornerRadius = 0) override;
    void drawText(std::string_view utf8, const Rect& box, float pixelSize, Color color,
                  TextAlign align) override;
    Vec2 measureText(std::string_view utf8, float pixelSize) override;
    Rect textInk(std::string_view utf8, const Rect& box, float pixelSize, TextAlign align) override;
    SpriteInfo spriteInfo(std::string_view sprite) override;
    void setClipRect(const Rect* clip) override;
    // A sprite whose name outlives this list and the next one (a name the world keeps once):
    // held by pointer, not copied.
    void drawKeptSprite(const std::string& sprite, const Rect& dst, float degrees, Color tint,
                        bool flipX, bool flipY);
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }

  private:
    // One call in 64 bytes: texts and copied names, and the rare part of a picture, sit in
    // lists of their own, so a frame of ten thousand sprites streams through little memory.
    struct Call {
        enum Kind : std::uint8_t { Sprite, Fill, Text, Clip, NoClip } kind;
        bool flipX = false, flipY = false;
        TextAlign align = TextAlign::Left;
        std::uint32_t text = 0;       // into texts_, when not kept
        std::uint32_t src = 0;        // into srcs_ plus one; 0: the whole picture
        float degrees = 0, size = 0;  // size: text pixel size or corner radius
        Rect dst;
        Color color;
        const std::string* kept = nullptr;  // a kept sprite name
    };
    static_assert(sizeof(Call) <= 64);
    // The next slot; slots and their strings are kept, so a steady frame allocates nothing.
    Call& next(Call::Kind kind);
    // Copies a name or text into the next text slot of c.
    void copyText(Call& c, std::string_view text);
    const std::string& textOf(const Call& c) const { return c.kept ? *c.kept : texts_[c.text]; }
    Rect srcOf(const Call& c) const { return c.src ? srcs_[c.src - 1] : Rect{0, 0, 1, 1}; }
    bool sameCall(const Call& a, const DrawList& other, const Call& b) const;

    RenderDevice* device_ = nullptr;
    std::vector<Call> calls_;
    std::size_t used_ = 0;
    std::vector<std::string> texts_;
    std::size_t textsUsed_ = 0;
    std::vector<Rect> srcs_;
};

}  // namespace eng
