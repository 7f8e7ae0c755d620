#include "engine/render/draw_list.h"

namespace eng {

void DrawList::begin(RenderDevice& device) {
    device_ = &device;
    calls_.clear();
}

void DrawList::replay(RenderDevice& device) const {
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Call::Sprite:
                device.drawSprite(c.name, c.dst, c.degrees, c.color, c.flipX, c.flipY, c.src);
                break;
            case Call::Fill: device.fillRect(c.dst, c.color, c.size); break;
            case Call::Text: device.drawText(c.name, c.dst, c.size, c.color, c.align); break;
            case Call::Clip: device.setClipRect(&c.dst); break;
            case Call::NoClip: device.setClipRect(nullptr); break;
        }
    }
}

void DrawList::drawSprite(std::string_view sprite, const Rect& dst, float degrees, Color tint,
                          bool flipX, bool flipY, const Rect& src) {
    calls_.push_back({Call::Sprite, std::string(sprite), dst, src, tint, degrees, 0, flipX, flipY});
}

void DrawList::fillRect(const Rect& dst, Color color, float cornerRadius) {
    calls_.push_back({Call::Fill, {}, dst, {}, color, 0, cornerRadius});
}

void DrawList::drawText(std::string_view utf8, const Rect& box, float pixelSize, Color color,
                        TextAlign align) {
    calls_.push_back(
        {Call::Text, std::string(utf8), box, {}, color, 0, pixelSize, false, false, align});
}

Vec2 DrawList::measureText(std::string_view utf8, float pixelSize) {
    return device_ ? device_->measureText(utf8, pixelSize) : Vec2{};
}

SpriteInfo DrawList::spriteInfo(std::string_view sprite) {
    return device_ ? device_->spriteInfo(sprite) : SpriteInfo{};
}

void DrawList::setClipRect(const Rect* clip) {
    if (clip)
        calls_.push_back({Call::Clip, {}, *clip, {}, {}});
    else
        calls_.push_back({Call::NoClip, {}, {}, {}, {}});
}

}  // namespace eng
