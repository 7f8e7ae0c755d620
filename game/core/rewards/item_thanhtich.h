#pragma once
// One entry of the achievements list: a click on it asks the house to claim it.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/rewards/dialog_nhachinh.h"

class ItemThanhtich : public eng::ComponentT<ItemThanhtich> {
  public:
    static constexpr const char* kTypeName = "ItemThanhtich";

    int pos = 0;          // index of the entry in the list
    int idthanhtich = 0;  // catalogue index
    eng::CompRef<DialogNhachinh> dialogNhachinh;
    eng::Ref<eng::GameObject> objComplete;  // shown once the entry may be claimed

    // Whether the entry shows it is completed.
    bool completed() const { return objComplete && objComplete->activeSelf(); }

    void fields(eng::FieldVisitor& v) override;
    // Clicks of the button on this object claim the entry.
    void awake() override;
};
