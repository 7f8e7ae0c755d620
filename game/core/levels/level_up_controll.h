#pragma once
// The level-up dialog: the new level, a coin reward paid each time the dialog is shown, and the
// pictures of what the level makes available.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/catalogue/data_level.h"

class LevelUpControll : public eng::ComponentT<LevelUpControll> {
  public:
    static constexpr const char* kTypeName = "LevelUpControll";
    static constexpr int kSound = 1;
    // The reward is drawn from [level x 50, level x 100).
    static constexpr int kRewardLow = 50;
    static constexpr int kRewardHigh = 100;

    eng::CompRef<eng::UILabel> txtLv;
    eng::CompRef<eng::UILabel> txtCoint;
    std::vector<eng::CompRef<eng::UIImage>> itemRewards;
    eng::AssetRef<DataLevel> dataLevel;
    eng::CompRef<eng::UILabel> txtGem;  // part of the layout, left as it is
    eng::CompRef<eng::UILabel> txtKc;   // part of the layout, left as it is

    void fields(eng::FieldVisitor& v) override;
    void onEnable() override;

    // The coin reward paid when the dialog shows last.
    int lastReward() const { return lastReward_; }

  private:
    void payReward(int level);
    void showUnlockIcons(int level);

    int lastReward_ = 0;
};
