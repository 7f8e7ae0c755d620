#pragma once
// The tool in a clearing-tool bubble: a tap asks to clear the selected debris with it (the
// buy-tool dialog); dragging it pulls the tool out (DragLuoiliem on the same object).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/dialogs/world_tap.h"

class MouseDownVatpham : public eng::ComponentT<MouseDownVatpham> {
  public:
    static constexpr const char* kTypeName = "MouseDownVatpham";

    float mouseTime = 0;
    eng::Vec3 vitricu;

    void fields(eng::FieldVisitor& v) override {
        v("mouseTime", mouseTime);
        v("vitricu", vitricu);
    }
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

  private:
    WorldTap tap_;
};
