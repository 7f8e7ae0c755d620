/*
 * Turns a button's action name from the content into one call on the hub's land or its clearing
 * tools. The content check refuses unknown names, awake() hooks up the click, and click() compares
 * the name branch by branch.
 */
#include "game/land/land_button.h"

#include <array>
#include <string_view>

#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/land/hub_clearing_tools.h"
#include "game/land/hub_land.h"

VELMORA_GAME_COMPONENT(LandButton)

namespace {

// Used only by the content check: a new action needs a name here and a branch in click().
constexpr std::array<std::string_view, 7> kActions{"openPlot",       "keepPlot",     "upgradeLand",
                                                   "upgradeOnePlot", "closeUpgrade", "buyTool",
                                                   "closeBuyTool"};

}  // namespace

void LandButton::checkContentFields() const {
    bool known = false;
    // The match is exact, so different capitals or an empty action are refused.
    for (std::string_view a : kActions) known = known || a == action;
    if (!known)
        throw eng::FieldError("action: \"" + action +
                              "\" is not openPlot, keepPlot, upgradeLand, upgradeOnePlot, "
                              "closeUpgrade, buyTool or closeBuyTool");
}

void LandButton::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, &LandButton::click);
}

void LandButton::click() {
    HubLand* land = farm(world()).land;
    if (!land) return;
    // keepPlot, buyTool and closeBuyTool pass the dialog by reference, so without one their
    // conditions fail and the click has no effect.
    eng::GameObject* d = dialog.get();
    if (action == "openPlot")
        land->btnYesMoOdatClick();
    else if (action == "keepPlot" && d)
        land->btnNoMoodatClick(*d);
    else if (action == "upgradeLand")
        land->OnClickBtnUpgradeLand();
    else if (action == "upgradeOnePlot")
        land->UpdateAllLand();
    else if (action == "closeUpgrade")
        land->HideDialogUpgradeLand();
    else if (action == "buyTool" && d)
        farm(world()).clearingTools->btnYesDialogVatpham(*d);
    else if (action == "closeBuyTool" && d)
        farm(world()).clearingTools->btnCloseDialogVatpham(*d);
}
