/*
 * Opens a dialog from a button click and closes it from the dialog's own button. Opening sets the
 * shared showPanel flag and the camera lock before the dialog is activated; closing is left to
 * startClose, which runs the animated close.
 */
#include "game/core/dialogs/dialog_controll.h"

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"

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
    // Either flag is enough to refuse, and the return comes before any shared state is touched, so
    // a refused click leaves the flag and the camera lock as they were.
    if (Until::flags(world()).checkInstanceObj || Until::flags(world()).moveObj) {
        if (HubFeedback* feedback = farm(world()).feedback) {
            const eng::Vec2 centre = Until::centerCamera(world());
            feedback->showObjText(
                {centre.x, centre.y, 0},
                Until::checkLanguage() ? "Chưa hoàn thành đặt vật" : "Unfinished set", true);
        }
        return;
    }
    if (HubDialogs* dialogs = farm(world()).dialogs) dialogs->hidenButton(true);
    Until::flags(world()).showPanel = true;
    setCameraLock(world(), true);
    if (dialog) dialog->setActive(true);
}

void DialogControll::closeDialog() {
    // The false becomes showPanel once the dialog has closed: no other dialog remains open
    // beneath.
    if (dialog) startClose(*this, *dialog, false);
}
