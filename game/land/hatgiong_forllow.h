#pragma once
// The object that follows the finger: a seed pulled out of the seed bar, a harvesting tool, the
// watering can, the shovel, a factory ingredient. It goes away when the pointer is released.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

class HatgiongForllow : public eng::ComponentT<HatgiongForllow> {
  public:
    static constexpr const char* kTypeName = "HatgiongForllow";

    int idHatgiong = 0;
    bool checkItemMake = false;
    bool checkXoacay = false;
    eng::CompRef<eng::SpriteRenderer> spPicture;  // what is seen following the finger

    void fields(eng::FieldVisitor& v) override {
        v("idHatgiong", idHatgiong);
        v("checkItemMake", checkItemMake);
        v("checkXoacay", checkXoacay);
        v("spPicture", spPicture);
    }
    void awake() override;
    void update() override;
    void onOverlapStay(eng::Collider2D& other) override;
    void onOverlapExit(eng::Collider2D& other) override;
    void onDestroy() override;
};
