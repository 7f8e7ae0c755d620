#pragma once
// An egg laid by a pen: a press on it pays the egg price once and flies it to the coin display.
// Eggs are not saved: those not collected before the farm closes are lost.
#include "engine/core/component.h"

class MouseDownTrung : public eng::ComponentT<MouseDownTrung> {
  public:
    static constexpr const char* kTypeName = "MouseDownTrung";

    float timeWaitDestroy = 0.6f;  // flight time to the coin display
    bool isClicked = false;

    void fields(eng::FieldVisitor& v) override {
        v("timeWaitDestroy", timeWaitDestroy);
        v("isClicked", isClicked);
    }
    void onPointerDown(const eng::PointerEvent& e) override;
};
