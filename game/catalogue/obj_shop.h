#pragma once
// One entry of a shop list: what buying it creates and what it costs. Each entry is a content
// object of its own, so its template is checked and loaded with the scene.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class ObjShop : public eng::ComponentT<ObjShop> {
  public:
    static constexpr const char* kTypeName = "ObjShop";

    eng::Ref<eng::GameObject> obj;
    int coint = 0;
    int gem = 0;  // carried onto a new building; nothing charges it

    void fields(eng::FieldVisitor& v) override {
        v("obj", obj);
        v("coint", coint);
        v("gem", gem);
    }
};
