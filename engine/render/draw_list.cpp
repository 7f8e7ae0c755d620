#include "engine/render/draw_list.h"

#include <algorithm>

namespace eng {

void DrawList::begin(RenderDevice& device) {
    device_ = &device;
    used_ = 0;
}

bool DrawList::sameAs(const DrawList& other) const {
    return used_ == other.used_ &&
           std::equal(calls_.begin(), calls_.begin() + static_cast<long>(used_),
                      other.calls_.begin());
}

DrawList::Call& DrawList::next(Call::Kind kind) {
    if (used_ == calls_.size()) calls_.emplace_back();
    Call& c = calls_[used_++];
    c.kind = kind;
    c.kept = nullptr;
    c.name.clear();
    c.dst = c.src = Rect{};
    c.color = Color{};
    c.degrees = c.size = 0;
    c.flipX = c.flipY = false;
    c.align = TextAlign::Left;
    return c;
}

void DrawList::replay(RenderDevice& device) const {
    for (std::size_t i = 0; i < used_; ++i) {
        const Call& c = calls_[i];
        switch (c.kind) {
            case Call::Sprite:
                device.drawSprite(c.text(), c.dst, c.degrees, c.color, c.flipX, c.flipY, c.src);
                break;
            case Call::Fill:
                device.fillRect(c.dst, c.color, c.size);
                break;
            case Call::Text:
                device.drawText(c.text(), c.dst, c.size, c.color, c.align);
                break;
            case Call::Clip:
                device.setClipRect(&c.dst);
                break;
            case Call::NoClip:
                device.setClipRect(nullptr);
                break;
        }
    }
}

void DrawList::drawSprite(std::string_view sprite, const Rect& dst, float degrees, Color tint,
                          bool flipX, bool flipY, const Rect& src) {
    Call& c = next(Call::Sprite);
    c.name.assign(sprite);
    c.dst = dst;
    c.src = src;
    c.color = tint;
    c.degrees = degrees;
    c.flipX = flipX;
    c.flipY = flipY;
}

void DrawList::drawKeptSprite(const std::string& sprite, const Rect& dst, float degrees, Color tint,
                              bool flipX, bool flipY) {
    Call& c = next(Call::Sprite);
    c.kept = &sprite;
    c.dst = dst;
    c.src = Rect{0, 0, 1, 1};
    c.color = tint;
    c.degrees = degrees;
    c.flipX = flipX;
    c.flipY = flipY;
}

void DrawList::fillRect(const Rect& dst, Color color, float cornerRadius) {
    Call& c = next(Call::Fill);
    c.dst = dst;
    c.color = color;
    c.size = cornerRadius;
}

void DrawList::drawText(std::string_view utf8, const Rect& box, float pixelSize, Color color,
                        TextAlign align) {
    Call& c = next(Call::Text);
    c.name.assign(utf8);
    c.dst = box;
    c.color = color;
    c.size = pixelSize;
    c.align = align;
}

Vec2 DrawList::measureText(std::string_view utf8, float pixelSize) {
    return device_ ? device_->measureText(utf8, pixelSize) : Vec2{};
}

Rect DrawList::textInk(std::string_view utf8, const Rect& box, float pixelSize, TextAlign align) {
    return device_ ? device_->textInk(utf8, box, pixelSize, align)
                   : RenderDevice::textInk(utf8, box, pixelSize, align);
}

SpriteInfo DrawList::spriteInfo(std::string_view sprite) {
    return device_ ? device_->spriteInfo(sprite) : SpriteInfo{};
}

void DrawList::setClipRect(const Rect* clip) {
    Call& c = next(clip ? Call::Clip : Call::NoClip);
    if (clip) c.dst = *clip;
}

}  // namespace eng
