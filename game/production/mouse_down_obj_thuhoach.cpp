#include "game/production/mouse_down_obj_thuhoach.h"

#include "engine/services/log.h"
#include "game/core/component_types.h"
#include "game/core/until.h"
#include "game/production/mouse_down_convat.h"

VELMORA_GAME_COMPONENT(MouseDownObjThuhoach)

void MouseDownObjThuhoach::fields(eng::FieldVisitor& v) {
    v("mouseDownConvat", mouseDownConvat);
    v("petsControll", petsControll);
}

void MouseDownObjThuhoach::onPointerDown(const eng::PointerEvent&) {
    tap.press(Until::showPanel);
}

void MouseDownObjThuhoach::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(Until::showPanel || Until::checkInstanceObj || Until::moveObj)) return;
    if (MouseDownConvat* animal = mouseDownConvat.get()) animal->thuhoach();
    if (petsControll) {
        static bool logged = false;
        if (!logged) eng::Log::info("pet baskets: the pets are not built yet");
        logged = true;
    }
}
