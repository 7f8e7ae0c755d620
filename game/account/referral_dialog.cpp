/*
 * Sets the panel flag and the camera's checkCamFollow, then fills the label before activating the
 * dialog, so it never appears with the previous text. Camera and label may be missing, but the
 * dialog must belong to a world.
 */
#include "game/account/referral_dialog.h"

#include "engine/core/game_object.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/ui/ui_label.h"
#include "game/base/until.h"

void ShowDialogMaGioiThieu(eng::GameObject& dialog, eng::UILabel* link, const std::string& text) {
    eng::World& world = *dialog.world();
    Until::flags(world).showPanel = true;
    if (auto* camera = eng::TouchCameraController::of(world)) camera->checkCamFollow = true;
    if (link) link->text = text;
    dialog.setActive(true);
}
