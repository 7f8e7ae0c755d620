/*
 * Turns a completed tap on the tool into a request for the buy-tool dialog, passing the idtuita of
 * the DragLuoiliem on the same object, or 0 without one.
 */
#include "game/land/mouse_down_vatpham.h"

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/land/drag_luoiliem.h"
#include "game/land/hub_clearing_tools.h"

VELMORA_GAME_COMPONENT(MouseDownVatpham)

void MouseDownVatpham::onPointerDown(const eng::PointerEvent&) {
    tap_.press(world(), mouseTime, vitricu);
}

void MouseDownVatpham::onPointerUp(const eng::PointerEvent&) {
    if (!tap_.release(world())) return;
    auto* drag = gameObject().getComponent<DragLuoiliem>();
    if (HubClearingTools* tools = farm(world()).clearingTools)
        tools->showDialogBuyVatpham(drag ? drag->idtuita : 0);
}
