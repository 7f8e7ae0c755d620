#pragma once
// The camera lock: while set, a drag on the world does not pan the camera (a dialog is open, a
// seed or tool follows the finger).
#include "engine/input/touch_camera_controller.h"

inline void setCameraLock(eng::World& world, bool on) {
    if (auto* cam = eng::TouchCameraController::of(world)) cam->checkCamFollow = on;
}
