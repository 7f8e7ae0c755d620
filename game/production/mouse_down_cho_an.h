#pragma once
// The feed button of a pen: a tap opens the feed panel for the pen's feed above the button.
// Tapping an animal keeps its own meaning (its call and the sell dialog), so feeding has a
// control of its own.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/tap_test.h"

class ChuongController;

class MouseDownChoAn : public eng::ComponentT<MouseDownChoAn> {
  public:
    static constexpr const char* kTypeName = "MouseDownChoAn";
    static constexpr float kPanelRise = 0.9f;

    eng::CompRef<ChuongController> chuongController;
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override { v("chuongController", chuongController); }
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
};
