#pragma once
// The gift balloon: it flies in from an edge of the farm, slows down and parks over the farm
// with a gift of coins; a tap takes the gift, and it speeds away to another edge and goes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/tap_test.h"
#include "engine/physics/circle_collider2d.h"

class QuaKhiCau : public eng::ComponentT<QuaKhiCau> {
  public:
    static constexpr const char* kTypeName = "QuaKhiCau";
    static constexpr int kArriving = 0;
    static constexpr int kParked = -1;
    static constexpr int kLeaving = 1;
    static constexpr float kBrakeDistance = 0.5f;
    static constexpr float kLeaveMinSpeed = 0.2f;
    static constexpr int kGiftLow = 50;   // coins per level, at least
    static constexpr int kGiftHigh = 80;  // coins per level, below
    static constexpr int kCollectEffect = 1;
    static constexpr int kTapSound = 0;

    int vitri = kArriving;
    float speed = 1.0f;
    float maxSpeed = 0.0f;
    // The tap targets (its own circles), off while it arrives.
    std::vector<eng::CompRef<eng::CircleCollider2D>> boxClick;
    eng::SpriteRef iconCoin;
    eng::Ref<eng::GameObject> objQua;  // the gift picture, gone once taken
    std::vector<eng::Vec3> tfKhicau;
    int idvp = 0;    // 0 or more while the gift is there, -1 once taken
    int rdvtdi = 0;  // the exit point, 0 until chosen
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void lateUpdate() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    // Takes the gift: coins by level, then the balloon leaves.
    void nhanqua();
    // Tap targets off when true, on when false.
    void tatBoxClick(bool check);
    // The coins a gift at this level may hold: [low, high).
    static int giftLow(int level) { return kGiftLow * level; }
    static int giftHigh(int level) { return kGiftHigh * level; }

  private:
    void arrive(float dt);
    void leave(float dt);
    // Moves towards the point by at most step; true once exactly on it.
    bool moveTowards(eng::Vec3 target, float step);
};
