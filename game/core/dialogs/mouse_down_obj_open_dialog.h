#pragma once
// A world object that opens dialog idDialog of the hub when tapped.
#include "engine/core/component.h"
#include "game/core/dialogs/world_tap.h"

class MouseDownObjOpenDialog : public eng::ComponentT<MouseDownObjOpenDialog> {
  public:
    static constexpr const char* kTypeName = "MouseDownObjOpenDialog";
    static constexpr int kOrdersBoard = 2;

    int idDialog = 0;
    float mouseTime = 0;
    eng::Vec3 vitricu;

    void fields(eng::FieldVisitor& v) override;
    void onPointerDown(const eng::PointerEvent&) override;
    void onPointerUp(const eng::PointerEvent&) override;

  private:
    WorldTap tap_;
};
