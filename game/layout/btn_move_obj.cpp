#include "game/layout/btn_move_obj.h"

#include "engine/core/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_button.h"
#include "game/core/component_types.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/game_manager_controll.h"

VELMORA_GAME_COMPONENT(BtnMoveObj)

void BtnMoveObj::awake() {
    bindButtonClick(gameObject().getComponent<eng::UIButton>(), this, &BtnMoveObj::click);
}

void BtnMoveObj::click() {
    GameManagerControll* hub = GameManagerControll::instance;
    if (!hub) return;
    if (action == "remove")
        hub->btnRemoveClick();
    else if (action == "rotate")
        hub->btnRotationClick();
    else if (action == "tick")
        hub->btnTickClick();
    else
        eng::Log::error("move button: unknown action \"" + action + "\"");
}
