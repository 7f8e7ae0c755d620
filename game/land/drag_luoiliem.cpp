#include "game/land/drag_luoiliem.h"

#include "engine/core/world.h"
#include "game/core/component_types.h"
#include "game/core/game_manager_controll.h"
#include "game/land/hub_calls.h"

VELMORA_GAME_COMPONENT(DragLuoiliem)

void DragLuoiliem::pullOut() {
    GameManagerControll* hub = GameManagerControll::instance;
    if (!hub || used_) return;
    const eng::Vec3 at = transform().position();
    used_ = true;
    if (thucan)
        hub->_sinhtuithucan(idtuita, at);
    else if (tuoinuoc)
        hub->_sinhBinhTuoinuoc(at);
    else if (vatpham)
        hub_calls::sinhVatpham(*hub, idtuita, at);
    else if (xoacay)
        hub->_sinhXengxoacay(at);
    else
        hub->_sinhluoiliemthuhoach(at);
    world().destroy(&gameObject());
}
