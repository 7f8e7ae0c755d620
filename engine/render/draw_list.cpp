/*
 * Records draw calls in slots and later plays them to a real device. begin() sets the device and
 * rewinds the counters, the drawing methods fill slots taken from next(), and sameAs() and
 * replay() read them back in order. Slots past used_ and textsUsed_ may hold leftovers of a longer
 * frame and must not be read.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace eng {

void DrawList::begin(RenderDevice& device) {
    device_ = &device;
    used_ = 0;
    textsUsed_ = 0;
    // Can be emptied outright, since the calls whose src pointed into it were dropped with used_.
    srcs_.clear();
}

bool DrawList::sameCall(const Call& a, const DrawList& other, const Call& b) const {
    // Pictures' crops and texts are compared by value, as their indexes may differ between lists.
    // Equal kept pointers skip the string comparison. Fills and clips must not reach textOf():
    // they own no text, and texts_ may be empty.
    return a.kind == b.kind && a.flipX == b.flipX && a.flipY == b.flipY && a.align == b.align &&
           a.degrees == b.degrees && a.size == b.size && a.dst == b.dst && a.color == b.color &&
           srcOf(a) == other.srcOf(b) &&
           ((a.kind != Call::Sprite && a.kind != Call::Text) || (a.kept && a.kept == b.kept) ||
            textOf(a) == other.textOf(b));
}

bool DrawList::sameAs(const DrawList& other) const {
    if (used_ != other.used_) return false;
    for (std::size_t i = 0; i < used_; ++i)
        if (!sameCall(calls_[i], other, other.calls_[i])) return false;
    return true;
}

void DrawList::copyText(Call& c, std::string_view text) {
    if (textsUsed_ == texts_.size()) texts_.emplace_back();
    c.text = static_cast<std::uint32_t>(textsUsed_);
    // assign() can reuse the memory the slot's string already has.
    texts_[textsUsed_++].assign(text);
}

DrawList::Call& DrawList::next(Call::Kind kind) {
    if (used_ == calls_.size()) calls_.emplace_back();
    Call& c = calls_[used_++];
    c.kind = kind;
    // A reused slot still holds an older call, so each field is reset; a stale one would be drawn
    // or make equal frames compare as different.
    c.kept = nullptr;
    c.text = c.src = 0;
    c.dst = Rect{};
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
                device.drawSprite(textOf(c), c.dst, c.degrees, c.color, c.flipX, c.flipY, srcOf(c));
                break;
            case Call::Fill:
                // For fills, size carries the corner radius.
                device.fillRect(c.dst, c.color, c.size);
                break;
            case Call::Text:
                device.drawText(textOf(c), c.dst, c.size, c.color, c.align);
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
    copyText(c, sprite);
    c.dst = dst;
    if (!(src == Rect{0, 0, 1, 1})) {
        srcs_.push_back(src);
        // Taken after the push, so the first crop stores 1 and 0 stays free to mean the whole
        // picture.
        c.src = static_cast<std::uint32_t>(srcs_.size());
    }
    c.color = tint;
    c.degrees = degrees;
    c.flipX = flipX;
    c.flipY = flipY;
}

void DrawList::drawKeptSprite(const std::string& sprite, const Rect& dst, float degrees, Color tint,
                              bool flipX, bool flipY) {
    Call& c = next(Call::Sprite);
    // Only the address is stored, so the string must stay alive and in place while this list is
    // compared or replayed.
    c.kept = &sprite;
    c.dst = dst;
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
    copyText(c, utf8);
    c.dst = box;
    c.color = color;
    c.size = pixelSize;
    c.align = align;
}

Vec2 DrawList::measureText(std::string_view utf8, float pixelSize) {
    // Before begin() there is no device to ask, and the size is zero.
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
    // The rectangle is copied, so the caller's pointer need not outlive this call; replay() passes
    // the address of the copy.
    if (clip) c.dst = *clip;
}

}  // namespace eng
