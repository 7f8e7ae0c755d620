#pragma once
// One of the three move buttons under "groupBtnMove": "remove", "rotate" or "tick" (confirm).
// They act on the building in move mode through the hub.
#include <string>

#include "engine/core/component.h"

class BtnMoveObj : public eng::ComponentT<BtnMoveObj> {
  public:
    static constexpr const char* kTypeName = "BtnMoveObj";

    std::string action;

    void fields(eng::FieldVisitor& v) override { v("action", action); }
    void awake() override;
    void click();
};
