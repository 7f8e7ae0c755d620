/*
 * Draws a label in layers: an optional panel, an optional ring made of shifted copies, then the
 * letters. The font size is scaled from canvas units to screen pixels first, and that size drives
 * both the layout and the decision to draw at all. The final text is then passed to the text audit
 * once.
 */
#include "engine/ui/ui_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text_audit.h"

namespace eng {

void UILabel::fields(FieldVisitor& v) {
    v("text", text);
    v("fontSize", fontSize);
    v("color", color);
    v("alignment", alignment);
    v("outline", outline);
    v("outlineWidth", outlineWidth);
    v("backdrop", backdrop);
    v("backdropPadding", backdropPadding);
    v("raycastTarget", raycastTarget);
}

TextAlign UILabel::align() const {
    if (alignment.empty()) return TextAlign::Center;
    // Only the first letter counts, in either case; an unknown word centres the text.
    switch (alignment[0]) {
        case 'l':
        case 'L':
            return TextAlign::Left;
        case 'r':
        case 'R':
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

// The panel covers the text as it is laid out: as wide as its widest line up to the box, one
// line height per line the box wraps it into, vertically centred like the text.
void UILabel::drawBackdrop(const UIDrawArgs& a, float pixelSize) const {
    const Color c = a.apply(backdrop);
    if (c.a <= 0) return;
    const Vec2 size = a.device.measureText(text, pixelSize);
    if (size.x <= 0 || a.rect.w <= 0) return;
    // The line count is derived from the unwrapped width: text 250 wide in a box of 100 gives
    // ceil(2.5), so 3 lines.
    const float lines = size.x > a.rect.w ? std::ceil(size.x / a.rect.w) : 1.0f;
    const float w = std::min(size.x, a.rect.w);
    const float h = size.y * lines;
    const float pad = backdropPadding * a.pixelScale;
    float x = a.rect.x + (a.rect.w - w) * 0.5f;
    if (align() == TextAlign::Left) x = a.rect.x;
    if (align() == TextAlign::Right) x = a.rect.x + a.rect.w - w;
    const float y = a.rect.y + (a.rect.h - h) * 0.5f;
    const Rect panel{x - pad, y - pad, w + 2 * pad, h + 2 * pad};
    // Half the height is the largest radius that fits. With a height of 40, padding 10 and
    // 20-pixel text, the radius is min(20, 18) = 18.
    a.device.fillRect(panel, c, std::min(panel.h * 0.5f, pad + pixelSize * 0.4f));
}

void UILabel::draw(const UIDrawArgs& a) {
    if (text.empty()) return;
    const float px = fontSize * a.pixelScale;
    if (px < kSmallestReadablePixels) return;
    Color c = a.apply(color);
    // The text's own colour decides for the whole label: when it is transparent, panel and ring
    // are skipped too.
    if (c.a <= 0) return;
    drawBackdrop(a, px);
    const Color ring = a.apply(outline);
    const float width = outlineWidth * a.pixelScale;
    if (ring.a > 0 && width > 0) {
        // Eight copies around the text make the ring; the letters go on top.
        static constexpr float kDirections[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                    {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        // The diagonal copies move by the full width on both axes. They must come before the
        // letters, which would otherwise be covered.
        for (const auto& d : kDirections) {
            const Rect shifted{a.rect.x + d[0] * width, a.rect.y + d[1] * width, a.rect.w,
                               a.rect.h};
            a.device.drawText(text, shifted, px, ring, align());
        }
    }
    a.device.drawText(text, a.rect, px, c, align());
    // Panel and ring are left out of the record, so the ink is that of the letters alone.
    auditText(world(), gameObject(), a.device, text, a.rect, px, align());
}

}  // namespace eng
