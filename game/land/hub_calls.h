#pragma once
// Calls into parts of the hub that other areas own (dialogs, pointing hands, pens, the well,
// clearing tools, feed bags). Each call compiles to nothing while its owner's part does not
// offer it yet, so a missing target simply does nothing.
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/touch_camera_controller.h"

namespace hub_calls {

inline void setCameraLock(bool on) {
    if (auto* cam = eng::TouchCameraController::instance) cam->checkCamFollow = on;
}

template <class Hub>
void hidenButton(Hub& hub, bool check) {
    if constexpr (requires { hub.hidenButton(check); }) hub.hidenButton(check);
}

// Animated close through the hub's dialog helper, run on the hub so it outlives the dialog.
template <class Hub>
void closeDialog(Hub& hub, eng::GameObject& dialog, bool checkShowpanel) {
    if constexpr (requires { hub.delayCloseDialog(&dialog, checkShowpanel); })
        hub.startSequence(hub.delayCloseDialog(&dialog, checkShowpanel));
    else if constexpr (requires { hub.delayCloseDialog(dialog, checkShowpanel); })
        hub.startSequence(hub.delayCloseDialog(dialog, checkShowpanel));
    else
        dialog.setActive(false);
}

template <class Hub>
void removeHand(Hub& hub) {
    if constexpr (requires { hub.hand.get(); }) {
        if (eng::GameObject* h = hub.hand.get()) hub.world().destroy(h);
    }
}

// The well tapped last tries its own instant finish or speed-up (after the pen animal).
template <class Hub>
void buyKcptWell(Hub& hub) {
    if constexpr (requires { hub.giengController->buyKcpt(); }) {
        if (hub.giengController) hub.giengController->buyKcpt();
    }
}
template <class Hub>
void speedTimeWell(Hub& hub) {
    if constexpr (requires { hub.giengController->speedTime(); }) {
        if (hub.giengController) hub.giengController->speedTime();
    }
}

// Entry 0 of the clearing tools' pictures is the shovel.
template <class Hub>
const eng::SpriteRef* shovelPicture(Hub& hub) {
    if constexpr (requires { hub.spVatpham.at(0); })
        return hub.spVatpham.empty() ? nullptr : &hub.spVatpham[0];
    else
        return nullptr;
}

template <class Hub>
void sinhVatpham(Hub& hub, int id, eng::Vec3 position) {
    if constexpr (requires { hub._sinhVatpham(id, position); }) hub._sinhVatpham(id, position);
}

template <class Hub>
void hideDialogUpgradeLand(Hub& hub) {
    if constexpr (requires { hub.HideDialogUpgradeLand(); }) hub.HideDialogUpgradeLand();
}

}  // namespace hub_calls
