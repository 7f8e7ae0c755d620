#include "game/core/dialogs/dialog_controll.h"

#include "game/core/component_types.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/until.h"

VELMORA_GAME_COMPONENT(DialogControll)

void DialogControll::fields(eng::FieldVisitor& v) {
    v("dialog", dialog);
    v("handBtnShop", handBtnShop);
    v("btnShop", btnShop);
    v("gameManager", gameManager);
    v("closeButton", closeButton);
}

void DialogControll::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, &DialogControll::enableDialog);
    if (closeButton) closeButton->onClick.add(this, &DialogControll::closeDialog);
}

void DialogControll::enableDialog() {
    if (Until::checkInstanceObj || Until::moveObj) {
        if (HubFeedback* feedback = hub<HubFeedback>()) {
            const eng::Vec2 centre = Until::centerCamera();
            feedback->showObjText(
                {centre.x, centre.y, 0},
                Until::checkLanguage() ? "Chưa hoàn thành đặt vật" : "Unfinished set", true);
        }
        return;
    }
    if (HubDialogs* dialogs = hub<HubDialogs>()) dialogs->hidenButton(true);
    Until::showPanel = true;
    setCameraLock(true);
    if (dialog) dialog->setActive(true);
}

void DialogControll::closeDialog() {
    if (dialog) startClose(*this, *dialog, false);
}
