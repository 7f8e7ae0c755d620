/*
 * Closes a dialog on pointer down. The locked-plot dialog is handed to the hub's lockedPlotCalls;
 * the others go through startClose with the showPanel value to leave behind.
 */
#include "game/core/dialogs/mouse_down_close_dialog.h"

#include "engine/core/world.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_dialogs.h"

VELMORA_GAME_COMPONENT(MouseDownCloseDialog)

void MouseDownCloseDialog::fields(eng::FieldVisitor& v) {
    v("checkShowPanel", checkShowPanel);
    v("dialogMoodat", dialogMoodat);
    v("dialogMoosx", dialogMoosx);
    v("dialogSanxuatthucan", dialogSanxuatthucan);
    v("dialogObj", dialogObj);
    v("btnYesExit", btnYesExit);
}

void MouseDownCloseDialog::awake() {
    if (btnYesExit) btnYesExit->onClick.add(this, &MouseDownCloseDialog::btnYesExitClick);
}

void MouseDownCloseDialog::onPointerDown(const eng::PointerEvent&) {
    // The test is made only for presses; a direct call of btnCloseClick closes the dialog whatever
    // the flag says.
    if (Until::flags(world()).checkShowDialogChild) return;
    btnCloseClick();
}

eng::GameObject& MouseDownCloseDialog::closingDialog() const {
    // The explicit reference wins. Otherwise the search starts at this object and climbs through
    // its parents, so with nested dialogs the innermost one is closed.
    if (eng::GameObject* d = dialogObj.get()) return *d;
    if (HubDialogs* dialogs = farm(world()).dialogs)
        for (eng::GameObject* o = &gameObject(); o; o = o->parent())
            if (dialogs->isDialog(*o)) return *o;
    return gameObject();
}

void MouseDownCloseDialog::btnCloseClick() {
    eng::GameObject& dialog = closingDialog();
    if (dialogMoodat) {
        if (LockedPlotCalls* lockedPlots = farm(world()).lockedPlotCalls)
            lockedPlots->btnNoMoodatClick(dialog);
    } else {
        startClose(*this, dialog, checkShowPanel);
    }
    // Clearing the shared flag lets onPointerDown accept presses again, including those on the
    // dialog beneath.
    if (dialogMoosx) Until::flags(world()).checkShowDialogChild = false;
}

void MouseDownCloseDialog::btnYesExitClick() {
    world().loadScene("Thank");
}
