#pragma once
// The hub's share of the head-up display: the level and coin texts, the shop and rewards
// buttons, and the camera glide the shop asks for. The experience bar belongs to HubLevels.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_label.h"
#include "game/core/hub/hub_share.h"

class HubHud : public HubShare {
  public:
    static constexpr float kCamViewSeconds = 0.5f;
    static constexpr float kCamViewAbove = 1.2f;
    static constexpr float kCamViewZ = -40.0f;

    // Entry 0 the level, entry 1 the coin balance.
    std::vector<eng::CompRef<eng::UILabel>> arTxtUi;
    eng::Ref<eng::GameObject> btnShop;
    eng::Ref<eng::GameObject> btnRewards;

    void loadUIMain();
    void hidenUIMain(bool check);
    // Glides the main camera to centre just above the position.
    void _camView(eng::Vec3 position);

    // The share's fields, listed by the hub's fields().
    void hudFields(eng::FieldVisitor& v);
};
