#pragma once
// A horizontal slider between minValue and maxValue (0..1 by default). A press on it jumps the
// value to the pointer and dragging follows it. Optional fill and handle rectangles are
// re-anchored to show the value.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/signal.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class UISlider : public ComponentT<UISlider> {
  public:
    static constexpr const char* kTypeName = "UISlider";

    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    CompRef<UIRect> fillRect;    // stretched from the left to the value
    CompRef<UIRect> handleRect;  // anchored at the value
    // Called with the new value whenever it changes.
    Signal<float> onValueChanged;

    void fields(FieldVisitor& v) override;
    void onEnable() override { updateVisuals(); }

    float value() const { return value_; }
    // Clamps, and notifies only when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    // The value under a screen point (what a press or drag there sets).
    float valueAtScreen(Vec2 screen) const;

    void updateVisuals();

  private:
    float clampValue(float v) const;
    float value_ = 0;
};

}  // namespace eng
