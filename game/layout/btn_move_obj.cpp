/*
 * Turns a tap on a move button into a call on the hub's grid, chosen by the action string. An
 * action outside the three known words is refused by checkContentFields, so click needs no
 * fallback branch.
 */
#include "game/layout/btn_move_obj.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/layout/hub_grid.h"

VELMORA_GAME_COMPONENT(BtnMoveObj)

void BtnMoveObj::checkContentFields() const {
    if (action != "remove" && action != "rotate" && action != "tick")
        throw eng::FieldError("action: \"" + action + "\" is not remove, rotate or tick");
}

void BtnMoveObj::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, &BtnMoveObj::click);
}

void BtnMoveObj::click() {
    HubGrid* hub = ::farm(world()).grid;
    // Without a grid the tap is dropped.
    if (!hub) return;
    if (action == "remove")
        hub->btnRemoveClick();
    else if (action == "rotate")
        hub->btnRotationClick();
    else if (action == "tick")
        hub->btnTickClick();
}
