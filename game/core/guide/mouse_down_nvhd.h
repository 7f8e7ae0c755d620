#pragma once
// The guide character standing on the farm: a tap (the shared tap test) opens the guide dialog.
#include "engine/core/component.h"
#include "game/core/dialogs/world_tap.h"

class MouseDownNVHD : public eng::ComponentT<MouseDownNVHD> {
  public:
    static constexpr const char* kTypeName = "MouseDownNVHD";

    float mouseTime = 0;
    eng::Vec3 vitricu;

    void fields(eng::FieldVisitor& v) override;
    void onPointerDown(const eng::PointerEvent&) override;
    void onPointerUp(const eng::PointerEvent&) override;

  private:
    WorldTap tap_;
};
