/*
 * Turns a tap on a world object into a hub dialog: the press is handed to WorldTap, and the
 * release opens the dialog only if WorldTap accepts it as a tap.
 */
#include "game/core/dialogs/mouse_down_obj_open_dialog.h"

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_dialogs.h"

VELMORA_GAME_COMPONENT(MouseDownObjOpenDialog)

void MouseDownObjOpenDialog::fields(eng::FieldVisitor& v) {
    v("idDialog", idDialog);
    v("mouseTime", mouseTime);
    v("vitricu", vitricu);
}

void MouseDownObjOpenDialog::onPointerDown(const eng::PointerEvent&) {
    tap_.press(world(), mouseTime, vitricu);
}

void MouseDownObjOpenDialog::onPointerUp(const eng::PointerEvent&) {
    // The release is passed on before the hub is looked up, so the tap is ended even where there
    // is no hub and nothing opens.
    if (!tap_.release(world())) return;
    HubDialogs* dialogs = farm(world()).dialogs;
    if (!dialogs) return;
    // The board shows the orders as they are now.
    if (idDialog == kOrdersBoard) farm(world()).orderCalls->loadOrders();
    dialogs->_showDialog(idDialog);
}
