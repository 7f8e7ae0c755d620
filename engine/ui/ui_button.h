#pragma once
// A tappable control: a press and a release on it call onClick. While pressed (or when not
// interactable) the graphics on its object are tinted.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/signal.h"

namespace eng {

class UIButton : public ComponentT<UIButton> {
  public:
    static constexpr const char* kTypeName = "UIButton";

    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    Signal<> onClick;

    void fields(FieldVisitor& v) override {
        v("interactable", interactable);
        v("pressedTint", pressedTint);
        v("disabledTint", disabledTint);
    }
    void onDisable() override { pressed_ = false; }

    // Calls the handlers as a tap would (nothing when not interactable).
    void click() {
        if (interactable) onClick.invoke();
    }
    bool pressed() const { return pressed_; }
    void setPressed(bool on) { pressed_ = on; }
    Color tint(bool groupsInteractable) const {
        if (!interactable || !groupsInteractable) return disabledTint;
        return pressed_ ? pressedTint : Color{};
    }

  private:
    bool pressed_ = false;
};

}  // namespace eng
