#include "game/core/dialogs/check_cac_bien.h"

#include "engine/input/touch_camera_controller.h"
#include "game/core/component_types.h"
#include "game/core/until.h"

VELMORA_GAME_COMPONENT(CheckCacBien)

void CheckCacBien::update() {
    checkShowPanel = Until::showPanel;
    checkDichuyen = Until::moveObj;
    auto* cam = eng::TouchCameraController::instance;
    checkCamFollow = cam && cam->checkCamFollow;
}
