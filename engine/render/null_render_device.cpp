/*
 * Gives text a default ink box from its measured size, and supplies a device that draws nothing
 * yet answers size queries by plain arithmetic, so layout runs without a screen.
 */
#include "engine/render/render_device.h"

namespace eng {

Rect RenderDevice::textInk(std::string_view utf8, const Rect& box, float pixelSize,
                           TextAlign align) {
    const Vec2 size = measureText(utf8, pixelSize);
    float x = box.x;
    // Text wider than the box sticks out evenly on both sides: box.x 10, box.w 100 and size.x 120
    // give x 0.
    if (align == TextAlign::Center) x = box.x + (box.w - size.x) * 0.5f;
    if (align == TextAlign::Right) x = box.x + box.w - size.x;
    return {x, box.y + (box.h - size.y) * 0.5f, size.x, size.y};
}

namespace {
class NullRenderDevice : public RenderDevice {
  public:
    NullRenderDevice(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void beginFrame(Color) override {}
    void drawSprite(std::string_view, const Rect&, float, Color, bool, bool, const Rect&) override {
    }
    void fillRect(const Rect&, Color, float) override {}
    void drawText(std::string_view, const Rect&, float, Color, TextAlign) override {}
    Vec2 measureText(std::string_view utf8, float px) override {
        // Counts bytes, not characters: 4 bytes at 20 px measure 40 by 20, and a two-byte UTF-8
        // letter is as wide as two ASCII ones.
        return {static_cast<float>(utf8.size()) * px * 0.5f, px};
    }
    SpriteInfo spriteInfo(std::string_view) override { return {true, 100, 100}; }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }

  private:
    int w_, h_;
};
}  // namespace

std::unique_ptr<RenderDevice> makeNullRenderDevice(int w, int h) {
    return std::make_unique<NullRenderDevice>(w, h);
}

}  // namespace eng
