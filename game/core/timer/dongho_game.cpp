#include "game/core/timer/dongho_game.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_timer_panel.h"

VELMORA_GAME_COMPONENT(DonghoGame)

void DonghoGame::awake() {
    if (eng::UIButton* b = btnBuy.get()) b->onClick.add(this, &DonghoGame::_btnBuyClick);
    if (eng::UIButton* b = btnSpeedTime.get())
        b->onClick.add(this, &DonghoGame::_btnSpeedTimeClick);
}

// The spawner sets timeCay after starting the countdown, so the bar is put right here.
void DonghoGame::start() {
    showFill();
    showPrice();
}

void DonghoGame::showPrice() {
    eng::UILabel* label = txtKcpt.get();
    if (!label || kcpt <= 0) return;
    const int price = Until::instantPrice(static_cast<int>(timeCay), static_cast<int>(time), kcpt);
    label->text = "\u26A1 " + std::to_string(price);
}

void DonghoGame::showFill() {
    eng::UIImage* bar = imgLoad.get();
    if (!bar) return;
    // An unknown total (0) shows a full bar.
    bar->fillAmount =
        timeCay > 0 ? std::clamp(static_cast<float>(time) / static_cast<float>(timeCay), 0.0f, 1.0f)
                    : 1.0f;
}

void DonghoGame::_Dem(std::int64_t timeLife) {
    if (khoa) return;
    khoa = true;
    time = timeLife;
    startSequence(demthoigian());
    invoke(kHideAfter, [this] { tat(); });
}

eng::Sequence DonghoGame::demthoigian() {
    do {
        if (eng::UILabel* t = txtTime.get()) t->text = Until::formatLetter(static_cast<int>(time));
        showFill();
        showPrice();
        co_await eng::wait(1.0f);
        --time;
    } while (time > 0);
}

void DonghoGame::tat() {
    khoa = false;
    gameObject().setActive(false);
}

void DonghoGame::_btnBuyClick() {
    tat();
    if (HubTimerPanel* panel = farm(world()).timerPanel) panel->buyKcpt();
    time = 0;
}

void DonghoGame::_btnSpeedTimeClick() {
    HubFeedback* feedback = farm(world()).feedback;
    if (!feedback) return;
    // At the panel, which floats on the "move" layer, and saying where pills come from: the
    // game keeps no stock of them, only the pets hand them out.
    const eng::Vec3 at = transform().position();
    feedback->showObjText({at.x, at.y, 0},
                          Until::checkLanguage()
                              ? "Không đủ thuốc tăng trưởng\nThú cưng mang thuốc đến cho bạn"
                              : "Not enough growth pills\nYour pets bring them",
                          true);
}
