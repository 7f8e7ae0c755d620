#include "game/world/hub_map.h"

#include "game/land/land_common.h"
#include "game/world/mouse_down_lockmap.h"
#include "game/world/mouse_down_rac.h"

void HubMap::mapFields(eng::FieldVisitor& v) {
    v("mouseDownRac", mouseDownRac);
}

void HubMap::clearSelectedDebris() {
    MouseDownRac* piece = mouseDownRac.get();
    MouseDownLockmap* area = piece ? piece->mouseDownLockmap.get() : nullptr;
    if (!piece || !area) return;
    PlayerPrefsController& prefs = land::prefs(world());
    prefs.xoarac(area->idmap, piece->idrac);
    prefs.exceptCoin(kClearingPrice);
    // A piece being cleared is no longer selected, so a second confirmation cannot charge for
    // it again.
    mouseDownRac.set(nullptr);
    piece->startSequence(piece->delayXoarac(piece->idVpPhamap));
}
