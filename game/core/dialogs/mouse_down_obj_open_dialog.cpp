#include "game/core/dialogs/mouse_down_obj_open_dialog.h"

#include "game/core/component_types.h"
#include "game/core/game_manager_controll.h"
#include "game/core/hub/hub_hooks.h"

VELMORA_GAME_COMPONENT(MouseDownObjOpenDialog)

void MouseDownObjOpenDialog::fields(eng::FieldVisitor& v) {
    v("idDialog", idDialog);
    v("mouseTime", mouseTime);
    v("vitricu", vitricu);
}

void MouseDownObjOpenDialog::onPointerDown(const eng::PointerEvent&) {
    tap_.press(mouseTime, vitricu);
}

void MouseDownObjOpenDialog::onPointerUp(const eng::PointerEvent&) {
    if (!tap_.release()) return;
    // The board shows the orders as they are now.
    if (idDialog == kOrdersBoard && HubHooks::loadOrders) HubHooks::loadOrders();
    if (GameManagerControll* hub = GameManagerControll::instance) hub->_showDialog(idDialog);
}
