#include "game/core/dialogs/mouse_down_close_dialog.h"

#include "engine/core/world.h"
#include "game/core/component_types.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/game_manager_controll.h"
#include "game/core/hub/hub_hooks.h"
#include "game/core/until.h"

VELMORA_GAME_COMPONENT(MouseDownCloseDialog)

namespace {

template <class Hub>
void refuseMoodat(Hub* hub, eng::GameObject& dialog) {
    if constexpr (requires { hub->btnNoMoodatClick(dialog); }) {
        if (hub) return hub->btnNoMoodatClick(dialog);
    } else if constexpr (requires { hub->btnNoMoodatClick(&dialog); }) {
        if (hub) return hub->btnNoMoodatClick(&dialog);
    }
    if (HubHooks::btnNoMoodatClick) HubHooks::btnNoMoodatClick(dialog);
}

}  // namespace

void MouseDownCloseDialog::fields(eng::FieldVisitor& v) {
    v("checkShowPanel", checkShowPanel);
    v("dialogMoodat", dialogMoodat);
    v("dialogMoosx", dialogMoosx);
    v("dialogSanxuatthucan", dialogSanxuatthucan);
    v("dialogObj", dialogObj);
    v("btnYesExit", btnYesExit);
}

void MouseDownCloseDialog::awake() {
    bindButtonClick(btnYesExit.get(), this, &MouseDownCloseDialog::btnYesExitClick);
}

void MouseDownCloseDialog::onPointerDown(const eng::PointerEvent&) {
    if (Until::checkShowDialogChild) return;
    btnCloseClick();
}

eng::GameObject& MouseDownCloseDialog::closingDialog() const {
    if (eng::GameObject* d = dialogObj.get()) return *d;
    if (GameManagerControll* hub = GameManagerControll::instance)
        for (eng::GameObject* o = &gameObject(); o; o = o->parent())
            if (hub->isDialog(*o)) return *o;
    return gameObject();
}

void MouseDownCloseDialog::btnCloseClick() {
    eng::GameObject& dialog = closingDialog();
    if (dialogMoodat)
        refuseMoodat(GameManagerControll::instance, dialog);
    else
        startClose(*this, dialog, checkShowPanel);
    if (dialogMoosx) Until::checkShowDialogChild = false;
}

void MouseDownCloseDialog::btnYesExitClick() {
    world().loadScene("Thank");
}
