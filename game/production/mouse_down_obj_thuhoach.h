#pragma once
// A harvest basket over a ready pen animal (or the pet): a tap collects from it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/tap_test.h"

class MouseDownConvat;
class PetsControll;

class MouseDownObjThuhoach : public eng::ComponentT<MouseDownObjThuhoach> {
  public:
    static constexpr const char* kTypeName = "MouseDownObjThuhoach";

    eng::CompRef<MouseDownConvat> mouseDownConvat;
    eng::CompRef<PetsControll> petsControll;  // the pet it collects
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
};
