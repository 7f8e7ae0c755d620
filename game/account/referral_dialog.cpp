#include "game/account/referral_dialog.h"

#include "engine/core/game_object.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/ui/ui_label.h"
#include "game/base/until.h"

void ShowDialogMaGioiThieu(eng::GameObject& dialog, const std::string& text) {
    eng::World& world = *dialog.world();
    Until::flags(world).showPanel = true;
    if (auto* camera = eng::TouchCameraController::of(world)) camera->checkCamFollow = true;
    if (dialog.childCount() > 0 && dialog.child(0)->childCount() > 1) {
        if (auto* label = dialog.child(0)->child(1)->getComponent<eng::UILabel>())
            label->text = text;
    }
    dialog.setActive(true);
}
