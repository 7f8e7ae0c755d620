#include "engine/ui/ui_label.h"

#include <cmath>

namespace eng {

void UILabel::fields(FieldVisitor& v) {
    v("text", text);
    v("fontSize", fontSize);
    v("color", color);
    v("alignment", alignment);
    v("raycastTarget", raycastTarget);
}

TextAlign UILabel::align() const {
    if (alignment.empty()) return TextAlign::Center;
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

void UILabel::draw(const UIDrawArgs& a) {
    if (text.empty()) return;
    Color c = a.apply(color);
    if (c.a <= 0) return;
    a.device.drawText(text, a.rect, fontSize * a.pixelScale, c, align());
}

}  // namespace eng
