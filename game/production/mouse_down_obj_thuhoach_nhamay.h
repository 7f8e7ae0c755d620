#pragma once
// A tappable item of a ready bubble (and of the collect targets of plots): a tap collects from
// every owner it has: the factory, the well, the pet, then the plot.
#include "engine/core/component.h"
#include "engine/input/tap_test.h"

class GiengController;
class NhamayControll;
class OdatControll;
class PetsControll;

class MouseDownObjThuhoachNhamay : public eng::ComponentT<MouseDownObjThuhoachNhamay> {
  public:
    static constexpr const char* kTypeName = "MouseDownObjThuhoachNhamay";

    eng::CompRef<NhamayControll> nhamayControll;
    eng::CompRef<GiengController> giengController;
    eng::CompRef<PetsControll> petsControll;
    eng::CompRef<OdatControll> odatControll;
    // Index of the item in its bubble.
    int id = 0;
    // For a plot: the shovel bubble (remove the tree) rather than the watering one.
    bool checkXeng = false;
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
};
