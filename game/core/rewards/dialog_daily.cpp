/*
 * Shows the reward calendar and pays the next day of the cycle when its button is clicked. awake
 * ties each button to its index, and each enable redraws the buttons from the save store. A click
 * passes two gates, being the next day and dailyRewardDue, before the claim is recorded, the coins
 * are added and the buttons are redrawn. Progress is held in the preferences, not in this
 * component, so refreshButtons can rebuild the view at any time.
 */
#include "game/core/rewards/dialog_daily.h"

#include <string>

#include "engine/services/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/rewards/daily_reward_rules.h"
#include "game/core/rewards/panel_text.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(DialogDaily)

namespace {

eng::GameObject* at(const std::vector<eng::Ref<eng::GameObject>>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[i].get() : nullptr;
}

void setOpen(eng::GameObject& button, bool open) {
    if (auto* group = button.getComponent<eng::CanvasGroup>())
        group->alpha = open ? 1.0f : DialogDaily::kDimmed;
    if (auto* b = button.getComponent<eng::UIButton>()) b->interactable = open;
}

}  // namespace

void DialogDaily::fields(eng::FieldVisitor& v) {
    v("arBtnDaily", arBtnDaily);
    v("rewardDay", rewardDay);
    v("day", day);
    v("month", month);
    v("year", year);
    v("arDaNhan", arDaNhan);
    v("arTxtReward", arTxtReward);
}

void DialogDaily::awake() {
    // Each listener captures its own i by value, so button 2 calls btnDailyClick(2). Empty entries
    // and objects without a UIButton are skipped.
    for (int i = 0; i < static_cast<int>(arBtnDaily.size()); ++i)
        if (eng::GameObject* o = at(arBtnDaily, i))
            if (auto* b = o->getComponent<eng::UIButton>())
                b->onClick.add(this, [this, i] { btnDailyClick(i); });
}

void DialogDaily::onEnable() {
    // A real day is at least 1, so 0 means the date is not yet set; later showings keep the first
    // date.
    if (day == 0) {
        const eng::LocalDateTime now = eng::LocalClock::now();
        day = now.day;
        month = now.month;
        year = now.year;
    }
    Until::flags(world()).showPanel = true;
    refreshButtons();
}

void DialogDaily::refreshButtons() {
    const PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    const int next = prefs ? prefs->getDayNextThuongngay() : 0;
    for (int i = 0; i < static_cast<int>(arBtnDaily.size()); ++i) {
        // Every button is closed here and one is opened after the loop, so the button of a day
        // just claimed cannot stay clickable.
        if (eng::GameObject* b = at(arBtnDaily, i)) setOpen(*b, false);
        if (eng::GameObject* mark = at(arDaNhan, i))
            mark->setActive(prefs && prefs->checkDayDaNhan(i));
        if (i < static_cast<int>(arTxtReward.size()) && arTxtReward[i] &&
            i < static_cast<int>(rewardDay.size()))
            arTxtReward[i]->text = std::to_string(rewardDay[i]);
    }
    // at() returns null for an index outside the list, in which case no button opens.
    if (eng::GameObject* b = at(arBtnDaily, next)) setOpen(*b, true);
}

void DialogDaily::btnDailyClick(int idbtn) {
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    // A click on any day but the next is dropped without a message.
    if (!prefs || idbtn != prefs->getDayNextThuongngay()) return;
    // Reads the clock again instead of using the day, month and year fields, so a panel left open
    // past midnight is judged by the new date.
    const DailyDate today = DailyDate::of(eng::LocalClock::now());
    if (!dailyRewardDue(*prefs, today)) {
        sayOverPanel(world(), Until::checkLanguage()
                                  ? "Hôm nay bạn đã nhận quà rồi, hẹn gặp lại ngày mai!"
                                  : "Today's gift is already yours, come back tomorrow!");
        return;
    }
    const int coins =
        idbtn < static_cast<int>(rewardDay.size()) ? rewardDay[static_cast<std::size_t>(idbtn)] : 0;
    // These are the marks dailyRewardDue reads. After a claim on 5 March 2024 the stored key is
    // 20240305, so a second click that day fails its first test.
    prefs->setDayDaNhan(idbtn, 1);
    prefs->setDayGame(today.day, today.month, today.year);
    prefs->setDayNhanThuong(today.key());
    prefs->setDayNextThuongngay(idbtn + 1);
    prefs->addCoin(coins);
    eng::Log::info("daily reward: day " + std::to_string(idbtn + 1) + " paid " +
                   std::to_string(coins) + " coins");
    const std::string amount = std::to_string(coins);
    sayOverPanel(world(), Until::checkLanguage() ? "Nhận được " + amount + " xu"
                                                 : "Received " + amount + " coins");
    // Only the flying coin depends on the feedback share; the payment is already complete without
    // it.
    if (HubFeedback* feedback = farm(world()).feedback) {
        const eng::Vec2 centre = Until::centerCamera(world());
        feedback->sinhvatphamnhan({centre.x, centre.y, 0}, eng::SpriteRef{"shape/coin"},
                                  feedback->posCoin.get());
    }
    refreshButtons();
}
