#pragma once
// One warehouse tile: the item it shows and where its popup opens.
#include "engine/core/component.h"
#include "engine/core/math.h"

class ItemKho : public eng::ComponentT<ItemKho> {
  public:
    static constexpr const char* kTypeName = "ItemKho";

    int idItemkho = 0;
    eng::Vec3 posBtnKho;
    // The popup opens to the left of the tile (tiles of the two right-hand columns).
    bool checkLeft = false;

    void fields(eng::FieldVisitor& v) override {
        v("idItemkho", idItemkho);
        v("posBtnKho", posBtnKho);
        v("checkLeft", checkLeft);
    }
};
