// The land upgrade: once every plot is open, plots are raised one level at a time, each press
// one plot and one payment, towards the farm's target level.
#include "engine/services/log.h"
#include "engine/ui/ui_label.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/land/game_manager.h"
#include "game/land/hub_land.h"
#include "game/land/land_common.h"

namespace {

const UpgradeLandConfig* config(eng::World& world) {
    GameManager* gm = GameManager::Instance(world);
    return gm && gm->upgradeLandConfig ? gm->upgradeLandConfig.get() : nullptr;
}

}  // namespace

int HubLand::GetLevelCurrenLand() const {
    return land::prefs(world()).getLevelCurrentLand();
}

void HubLand::SetLevelCurrenLand(int level) {
    land::prefs(world()).setLevelCurrentLand(level);
}

bool HubLand::AllLandsUpgradedToLevel(int level) const {
    for (const auto& plot : listODatControlls)
        if (plot && plot->levelLand < level) return false;
    return true;
}

OdatControll* HubLand::nextUpgrade(int& level) const {
    const int target = GetLevelCurrenLand();
    if (AllLandsUpgradedToLevel(target)) {
        const UpgradeLandConfig* c = config(world());
        if (!c || target + 1 >= c->maxLevel || listODatControlls.empty()) return nullptr;
        level = target + 1;
        return listODatControlls.front().get();
    }
    for (const auto& plot : listODatControlls)
        if (plot && plot->levelLand < target) {
            level = plot->levelLand + 1;
            return plot.get();
        }
    return nullptr;
}

void HubLand::OnClickBtnUpgradeLand() {
    if (listODatControlls.size() < kAllPlots)
        ShowDialogConditionUpgradeLand();
    else
        ShowDialogUpgradeLand();
}

void HubLand::ShowDialogConditionUpgradeLand() {
    if (eng::UILabel* text = txtConditionUpgradeLand.get())
        text->text = land::say("Bạn vui lòng mở hết đất thường rồi quay lại nâng cấp đất..!",
                               "Please open all normal land and then come back to upgrade land..!");
    farm(world()).dialogs->_showDialog(kUpgradeConditionDialog);
}

void HubLand::ShowDialogUpgradeLand() {
    int level = 0;
    if (!nextUpgrade(level)) return;  // every plot is at the last level
    eng::GameObject* d = farm(world()).dialogs->dialogAt(kUpgradeLandDialog);
    if (!d) return;
    if (eng::UILabel* text = txtLevelUpgradeLand.get()) text->text = std::to_string(level);
    const LandUpgradeData* entry = config(world()) ? config(world())->find(level) : nullptr;
    if (eng::UILabel* cost = txtPriceUpgradeLand.get())
        cost->text = std::to_string(entry ? entry->cost : 0);
    Until::flags(world()).showPanel = true;
    d->setActive(true);
}

void HubLand::HideDialogUpgradeLand() {
    Until::flags(world()).showPanel = false;
    if (eng::GameObject* d = farm(world()).dialogs->dialogAt(kUpgradeLandDialog))
        d->setActive(false);
}

void HubLand::UpdateAllLand() {
    if (listODatControlls.size() < kAllPlots) return;
    const int target = GetLevelCurrenLand();
    int level = 0;
    OdatControll* plot = nextUpgrade(level);
    if (!plot) return;
    // Every plot keeps its own level from here on, so a restart half-way through a round shows
    // each plot as paid for, not all at the level of the one upgraded last.
    PlayerPrefsController& prefs = land::prefs(world());
    for (const auto& p : listODatControlls)
        if (p) prefs.keepTypeLand(p->idOdat, p->levelLand);
    const int before = plot->levelLand;
    plot->UpgradeLand();
    // The target moves on only with a paid upgrade: a refused one leaves the round as it was.
    if (level == target + 1 && plot->levelLand > before) {
        SetLevelCurrenLand(target + 1);
        eng::Log::info("Đã nâng cấp tất cả các mảnh đất lên level " + std::to_string(target + 1));
    }
}
