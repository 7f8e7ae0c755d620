#pragma once
// A world object that bounces when tapped. Two names are special: "nhapets" opens the shop on
// its pets tab, "mouseDown levelup" refreshes the level display and pays 1000 coins.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/dialogs/world_tap.h"

class MouseDownScale : public eng::ComponentT<MouseDownScale> {
  public:
    static constexpr const char* kTypeName = "MouseDownScale";
    static constexpr float kBounce = 1.05f;
    static constexpr float kGrowSeconds = 0.05f;
    static constexpr float kHoldSeconds = 0.1f;
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr int kTapSound = 0;
    static constexpr int kShopPetsTab = 1;
    static constexpr int kLevelUpCoins = 1000;
    static constexpr const char* kPetsName = "nhapets";
    static constexpr const char* kLevelUpName = "mouseDown levelup";

    eng::Ref<eng::GameObject> dialogShop;
    float scale = kBounce;
    float mouseTime = 0;
    eng::Vec3 vitricu;

    void fields(eng::FieldVisitor& v) override;
    void onPointerDown(const eng::PointerEvent&) override;
    void onPointerUp(const eng::PointerEvent&) override;

    // What a tap does (the tap test passed).
    void onTap();

  private:
    void bounce();
    eng::Sequence scaleSmall();
    WorldTap tap_;
};
