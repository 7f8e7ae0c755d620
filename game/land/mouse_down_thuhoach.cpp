/*
 * Forwards both halves of a tap to the linked plot, so its own tracker sees the press and the
 * release; without a linked plot they are dropped.
 */
#include "game/land/mouse_down_thuhoach.h"

#include "game/base/component_types.h"
#include "game/land/odat_controll.h"

VELMORA_GAME_COMPONENT(MouseDownThuhoach)

void MouseDownThuhoach::fields(eng::FieldVisitor& v) {
    v("odatControll", odatControll);
}

void MouseDownThuhoach::onPointerDown(const eng::PointerEvent& e) {
    if (OdatControll* plot = odatControll.get()) plot->onPointerDown(e);
}

void MouseDownThuhoach::onPointerUp(const eng::PointerEvent& e) {
    if (OdatControll* plot = odatControll.get()) plot->onPointerUp(e);
}
