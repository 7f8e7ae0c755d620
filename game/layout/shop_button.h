#pragma once
// A button of the shop dialog: a tab header, an entry of one of the lists, or the close button.
// `action` names what it does and `id` its tab or entry.
#include <string>

#include "engine/core/component.h"
#include "engine/core/content_field_hooks.h"

class ShopController;

class ShopButton : public eng::ComponentT<ShopButton>, public eng::ContentFieldHooks {
  public:
    static constexpr const char* kTypeName = "ShopButton";

    // "tab", "build", "pet", "decor", "wall", "road", "item" or "close".
    std::string action;
    int id = 0;

    void fields(eng::FieldVisitor& v) override {
        v("action", action);
        v("id", id);
    }
    void checkContentFields() const override;
    void awake() override;
    void click();

  private:
    ShopController* shop() const;
};
