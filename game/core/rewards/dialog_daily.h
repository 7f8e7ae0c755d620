#pragma once
// The seven-day reward calendar. Each showing dims every day button and makes only the next day
// of the cycle clickable, with a mark on the days already claimed. Claiming that day pays its
// `rewardDay` in coins, once per calendar day, and moves the cycle on; past the seventh day it
// starts again from the first.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_label.h"

class DialogDaily : public eng::ComponentT<DialogDaily> {
  public:
    static constexpr const char* kTypeName = "DialogDaily";
    static constexpr int kDays = 7;
    static constexpr float kDimmed = 0.7f;

    // The day buttons, one per day of the cycle (0-6): each with a UIButton and a CanvasGroup.
    std::vector<eng::Ref<eng::GameObject>> arBtnDaily;
    std::vector<int> rewardDay;
    // The date of the first showing in this scene.
    int day = 0;
    int month = 0;
    int year = 0;
    // Per day: the claimed mark, and the label showing its reward.
    std::vector<eng::Ref<eng::GameObject>> arDaNhan;
    std::vector<eng::CompRef<eng::UILabel>> arTxtReward;

    void fields(eng::FieldVisitor& v) override;
    // Clicks of the day buttons claim their day.
    void awake() override;
    void onEnable() override;

    // Dims every day and opens only the next one; marks the claimed days.
    void refreshButtons();
    // Pays the day when it is the next one and today's reward is still due; otherwise says why.
    void btnDailyClick(int idbtn);
};
