#pragma once
// Orders the shop's building buttons by the level they unlock at, lowest first; buttons of the
// same level keep the order they are given in. Our lists place buttons by position, so a button's
// rank is the slot it takes: the i-th lowest level takes the i-th slot from the left.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

class SortObjBuidding : public eng::ComponentT<SortObjBuidding> {
  public:
    static constexpr const char* kTypeName = "SortObjBuidding";

    std::vector<eng::Ref<eng::GameObject>> count;

    void fields(eng::FieldVisitor& v) override { v("count", count); }
    void awake() override;
    void onEnable() override;

  private:
    std::vector<eng::Vec2> slots_;  // the buttons' positions as the content lays them out
};
