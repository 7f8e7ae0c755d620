/*
 * Turns the first drag event on a bubble's icon into one tool, spawned where the icon is and
 * picked by its flags, then destroys the icon.
 */
#include "game/land/drag_luoiliem.h"

#include "engine/core/world.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/area_calls.h"
#include "game/land/hub_clearing_tools.h"
#include "game/land/hub_farm_tools.h"

VELMORA_GAME_COMPONENT(DragLuoiliem)

void DragLuoiliem::pullOut() {
    HubFarmTools* hub = ::farm(world()).farmTools;
    if (!hub || used_) return;
    const eng::Vec3 at = transform().position();
    used_ = true;
    // The first flag set wins, so thucan together with xoacay gives only the feed bag.
    if (thucan)
        farm(world()).penCalls->_sinhtuithucan(idtuita, at);
    else if (tuoinuoc)
        hub->_sinhBinhTuoinuoc(at);
    else if (vatpham)
        farm(world()).clearingTools->_sinhVatpham(idtuita, at);
    else if (xoacay)
        hub->_sinhXengxoacay(at);
    else
        hub->_sinhluoiliemthuhoach(at);
    world().destroy(&gameObject());
}
