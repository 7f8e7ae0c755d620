#pragma once
// A map area around the farm. Locked, a tap offers it for coins from its level on; bought, it
// stops answering taps and its debris (its children) answers instead. A piece's number is its
// child index, given before cleared pieces are removed, so every piece keeps its number.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui_label.h"
#include "game/core/dialogs/world_tap.h"

class LockmapControll;

class MouseDownLockmap : public eng::ComponentT<MouseDownLockmap> {
  public:
    static constexpr const char* kTypeName = "MouseDownLockmap";
    static constexpr float kClearedAwaySeconds = 0.5f;
    static constexpr float kLockedMessageHold = 1.0f;
    static constexpr float kCamViewZ = -50.0f;
    static constexpr float kCamViewSeconds = 0.5f;
    static constexpr int kTapSound = 0;

    int idmap = 0;
    int level = 1;
    int coin = 0;
    bool click = false;  // a level message was shown less than a second ago
    eng::Vec3 vitricu;
    float mouseTime = 0;
    eng::CompRef<LockmapControll> lockmapControll;
    // What shows the area as locked (its fence and sign); hidden once it is bought.
    eng::Ref<eng::GameObject> objLock;
    // The sign's level lock, shown only while the player's level is below the area's.
    eng::Ref<eng::GameObject> objLevelLock;
    eng::CompRef<eng::UILabel> txtLevel;

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    bool bought() const;
    // Debris answers to taps and tools only in a bought area.
    void loadBoxClick();
    // The area's own collider, which takes the taps that buy it.
    void setBoxEnabled(bool on);
    void _camView();

  private:
    eng::Sequence delayRemoveCleared();
    eng::Sequence delayClick();
    WorldTap tap_;
};
