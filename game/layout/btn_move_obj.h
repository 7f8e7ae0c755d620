#pragma once
// One of the three move buttons under "groupBtnMove": "remove", "rotate" or "tick" (confirm).
// They act on the building in move mode through the hub.
#include <string>

#include "engine/core/component.h"
#include "engine/core/content_field_hooks.h"

class BtnMoveObj : public eng::ComponentT<BtnMoveObj>, public eng::ContentFieldHooks {
  public:
    static constexpr const char* kTypeName = "BtnMoveObj";

    std::string action;

    void fields(eng::FieldVisitor& v) override { v("action", action); }
    void checkContentFields() const override;
    void awake() override;
    void click();
};
