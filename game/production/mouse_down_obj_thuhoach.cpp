/*
 * Turns a finished tap on a harvest basket into a collect call on the linked animal, on the linked
 * pet, or on both when both links are set. The press only hands the tap test its flag; the release
 * decides.
 */
#include "game/production/mouse_down_obj_thuhoach.h"

#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/production/mouse_down_convat.h"
#include "game/production/pets_controll.h"

VELMORA_GAME_COMPONENT(MouseDownObjThuhoach)

void MouseDownObjThuhoach::fields(eng::FieldVisitor& v) {
    v("mouseDownConvat", mouseDownConvat);
    v("petsControll", petsControll);
}

void MouseDownObjThuhoach::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void MouseDownObjThuhoach::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    if (MouseDownConvat* animal = mouseDownConvat.get()) animal->thuhoach();
    if (PetsControll* pet = petsControll.get()) pet->thuhoach();
}
