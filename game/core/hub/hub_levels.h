#pragma once
// The hub's share of levels: the level-up sequence, the experience bar and the level-threshold
// table. No experience is earned in play, so nothing in the game's own logic raises the level;
// controls and animations may call levelUp.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"
#include "game/core/hub/hub_share.h"

class HubLevels : public HubShare {
  public:
    static constexpr int kLevelUpDialog = 5;
    // Reaching a level above this one shows an advert.
    static constexpr int kFirstAdvertAfter = 2;

    eng::CompRef<eng::UIImage> fillExp;
    // Level thresholds, built at start-up (entries 0..Until::maxLevel); nothing reads them.
    std::vector<int> targetExp;

    // Raises the stored level by one (at most to the cap) and shows the level-up dialog.
    void levelUp();
    // Removes the pointing hand and the floating panel and refreshes the HUD; lv is not used
    // and the stored level does not change.
    void LevelUp(int lv);
    // The experience bar: full at the cap, otherwise left as it is.
    void loadFillExp();

    // The share's fields, listed by the hub's fields().
    void levelFields(eng::FieldVisitor& v) { v("fillExp", fillExp); }
    void buildTargetExp();
};
