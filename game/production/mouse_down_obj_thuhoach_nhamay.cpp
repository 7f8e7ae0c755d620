/*
 * Routes a finished tap on a collect item to the owners linked to it. The press feeds the tap test
 * and the release asks it for the verdict; an unset link is passed over.
 */
#include "game/production/mouse_down_obj_thuhoach_nhamay.h"

#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/land/odat_controll.h"
#include "game/production/gieng_controller.h"
#include "game/production/nhamay_controll.h"
#include "game/production/pets_controll.h"

VELMORA_GAME_COMPONENT(MouseDownObjThuhoachNhamay)

void MouseDownObjThuhoachNhamay::fields(eng::FieldVisitor& v) {
    v("nhamayControll", nhamayControll);
    v("giengController", giengController);
    v("petsControll", petsControll);
    v("odatControll", odatControll);
    v("id", id);
    v("checkXeng", checkXeng);
}

void MouseDownObjThuhoachNhamay::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void MouseDownObjThuhoachNhamay::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    // Only the factory needs the item's index, since it can hand out a single ready entry; the
    // other owners are called without one.
    if (NhamayControll* factory = nhamayControll.get()) factory->thuhoach(id);
    if (GiengController* well = giengController.get()) well->thuhoach();
    if (PetsControll* pet = petsControll.get()) pet->thuhoach();
    if (OdatControll* plot = odatControll.get()) {
        // One component serves both plot bubbles, so this flag alone picks the action.
        if (checkXeng)
            plot->xoaCayll();
        else
            plot->chotuoinuoc();
    }
}
