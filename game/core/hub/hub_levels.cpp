/*
 * Raises the player's level, refreshes what shows it and builds the experience table. levelUp does
 * the raising, whereas LevelUp, differing only in case, just removes the hand and redraws the
 * display.
 */
#include "game/core/hub/hub_levels.h"

#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_hud.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/persistence/player_prefs_controller.h"

void HubLevels::levelUp() {
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    // Must precede _showDialog below, or it would hide the level-up dialog as well.
    farm(world()).dialogs->closeAllDialog();
    if (fillExp) fillExp->fillAmount = 0;
    loadFillExp();
    if (prefs) prefs->levelUp();
    // Compares the level after the raise, so the advert call starts with the first level above the
    // threshold.
    if (prefs && prefs->getLevel() > kFirstAdvertAfter) Until::showQc();
    farm(world()).dialogs->_showDialog(kLevelUpDialog);
}

void HubLevels::LevelUp(int) {
    farm(world()).timerPanel->destroyHand();
    farm(world()).hud->loadUIMain();
}

void HubLevels::loadFillExp() {
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    // Below the maximum level the bar is left untouched, so the zero set by levelUp stands.
    if (prefs && prefs->getLevel() >= Until::maxLevel && fillExp) fillExp->fillAmount = 1.0f;
}

void HubLevels::buildTargetExp() {
    // Kept for the content; no experience is earned, so nothing reads the table.
    const int last = Until::maxLevel;
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    const int level = prefs ? prefs->getLevel() : 0;
    targetExp.assign(static_cast<std::size_t>(last) + 1, 0);
    auto at = [this](int i) -> int& { return targetExp[static_cast<std::size_t>(i)]; };
    // Entries run 20, 30, 50, 80 and so on up to 890 at 9; entry 10 is 890 + 50 = 940. Past 20 the
    // step uses the player's current level, not i: at level 10 each entry adds 500.
    for (int i = 1; i <= last; ++i) {
        if (i == 1)
            at(i) = 20;
        else if (i == 2)
            at(i) = 30;
        else if (i <= 9)
            at(i) = at(i - 1) + at(i - 2);
        else if (i <= 20)
            at(i) = at(i - 1) + at(i - 7);
        else
            at(i) = at(i - 1) + 50 * level;
    }
}
