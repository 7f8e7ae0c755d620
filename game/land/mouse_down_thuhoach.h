#pragma once
// A plot's tappable part (the crop, a water bubble): hands its pointer presses and releases to
// the plot's own tap handling.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class OdatControll;

class MouseDownThuhoach : public eng::ComponentT<MouseDownThuhoach> {
  public:
    static constexpr const char* kTypeName = "MouseDownThuhoach";

    eng::CompRef<OdatControll> odatControll;

    void fields(eng::FieldVisitor& v) override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
};
