/*
 * Copies the shared flags one way, so writing to its fields changes nothing in the game; without a
 * camera controller checkCamFollow reads false.
 */
#include "game/core/dialogs/check_cac_bien.h"

#include "engine/input/touch_camera_controller.h"
#include "game/base/component_types.h"
#include "game/base/until.h"

VELMORA_GAME_COMPONENT(CheckCacBien)

void CheckCacBien::update() {
    checkShowPanel = Until::flags(world()).showPanel;
    checkDichuyen = Until::flags(world()).moveObj;
    auto* cam = eng::TouchCameraController::of(world());
    checkCamFollow = cam && cam->checkCamFollow;
}
