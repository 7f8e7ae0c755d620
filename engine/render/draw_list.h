#pragma once
// The draw calls of one frame kept as data, so the renderer can tell whether a frame draws the
// same as the one before (and then do no pixel work at all) before it sends them on. Sizes of
// pictures and texts are asked of the device the list is made for.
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
    struct Call {
        enum Kind { Sprite, Fill, Text, Clip, NoClip } kind;
        bool flipX = false, flipY = false;
        TextAlign align = TextAlign::Left;
        float degrees = 0, size = 0;  // size: text pixel size or corner radius
        Rect dst, src;
        Color color;
        const std::string* kept = nullptr;  // a kept sprite name, else `name` holds it
        std::string name;                   // sprite name or text
        const std::string& text() const { return kept ? *kept : name; }
        bool operator==(const Call& o) const {
            return kind == o.kind && flipX == o.flipX && flipY == o.flipY && align == o.align &&
                   degrees == o.degrees && size == o.size && dst == o.dst && src == o.src &&
                   color == o.color && (kept == o.kept || text() == o.text());
        }
    };
    // The next slot; slots and their strings are kept, so a steady frame allocates nothing.
    Call& next(Call::Kind kind);

    RenderDevice* device_ = nullptr;
    std::vector<Call> calls_;
    std::size_t used_ = 0;
};

}  // namespace eng
