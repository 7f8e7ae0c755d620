#pragma once
// A drop target of the factory panel (the production box, each extra slot): a dragged product
// that overlaps it is queued in the factory the dialog shows, unless the target is occupied
// (its icon showing) or the product needs materials. Accepting drops is its collider being on.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class VachamOsx : public eng::ComponentT<VachamOsx> {
  public:
    static constexpr const char* kTypeName = "VachamOsx";

    eng::Ref<eng::GameObject> icon;

    void fields(eng::FieldVisitor& v) override { v("icon", icon); }
    void onOverlapStay(eng::Collider2D& other) override;
};
