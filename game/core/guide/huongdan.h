#pragma once
// Places of the farm a pointing hand can be sent to: the orders board and its send button. The
// first one of a farm is the one its world publishes.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class Huongdan : public eng::ComponentT<Huongdan> {
  public:
    static constexpr const char* kTypeName = "Huongdan";

    eng::Ref<eng::GameObject> posOrderhd;
    eng::Ref<eng::GameObject> posBtnSend;

    // The farm's first one; null when there is none.
    static Huongdan* instance(eng::World& world);

    void fields(eng::FieldVisitor& v) override {
        v("posOrderhd", posOrderhd);
        v("posBtnSend", posBtnSend);
    }
    void awake() override;
    void onDestroy() override;
};
