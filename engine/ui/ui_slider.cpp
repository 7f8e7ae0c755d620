/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and handle. Pointer input
 * arrives as a screen point, valueAtScreen turns it into a value, and setValue stores it, redraws
 * and then notifies.
 */
#include "engine/ui/ui_slider.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng {

void UISlider::fields(FieldVisitor& v) {
    v("value", value_);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("interactable", interactable);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
}

float UISlider::clampValue(float v) const {
    // The ends may be given in reverse, but std::clamp needs them ordered.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return std::clamp(v, lo, hi);
}

void UISlider::setValue(float v) {
    v = clampValue(v);
    // Stopping here also ends the loop when a handler sets the same value again.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    onValueChanged.invoke(value_);
}

void UISlider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float UISlider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float UISlider::valueAtScreen(Vec2 screen) const {
    const UIRect* r = gameObject().getComponent<UIRect>();
    Rect area = r ? r->screenRect() : Rect{};
    if (area.w <= 0) return value_;
    // With the control at x 100, 200 wide, and a range of 10 to 20, a pointer at 150 gives t 0.25
    // and the value 12.5.
    float t = std::clamp((screen.x - area.x) / area.w, 0.0f, 1.0f);
    return minValue + (maxValue - minValue) * t;
}

void UISlider::updateVisuals() {
    float t = normalizedValue();
    if (UIRect* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (UIRect* h = handleRect.get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

}  // namespace eng
