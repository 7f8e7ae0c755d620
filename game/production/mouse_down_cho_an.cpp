/*
 * Turns an unblocked tap on a pen's feed button into opening the feed panel for that pen's feed, a
 * little above the button.
 */
#include "game/production/mouse_down_cho_an.h"

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/production/chuong_controller.h"
#include "game/production/hub_pens.h"

VELMORA_GAME_COMPONENT(MouseDownChoAn)

void MouseDownChoAn::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void MouseDownChoAn::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    ChuongController* pen = chuongController.get();
    HubPens* hub = ::farm(world()).pens;
    if (!pen || !hub) return;
    // The shared flags are pointed at this pen before the panel opens, so they already name it
    // while the panel is being created.
    Until::flags(world()).chuongController.reset(&pen->gameObject());
    eng::Vec3 at = transform().position();
    at.y += kPanelRise;
    hub->_sinhObjCanvasTuiTA(pen->idThucan(), at);
}
