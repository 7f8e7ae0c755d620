#pragma once
// One entry of the achievements list: a click on it asks the house to claim it.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/core/rewards/dialog_nhachinh.h"

class ItemThanhtich : public eng::ComponentT<ItemThanhtich> {
  public:
    static constexpr const char* kTypeName = "ItemThanhtich";

    int pos = 0;          // index of the entry in the list
    int idthanhtich = 0;  // catalogue index
    eng::CompRef<DialogNhachinh> dialogNhachinh;

    void fields(eng::FieldVisitor& v) override;
    // Clicks of the button on this object claim the entry.
    void awake() override;
};
