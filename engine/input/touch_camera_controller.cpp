/*
 * Turns each update's pointer, pinch and wheel input into a new camera position and
 * orthographicSize. The controller publishes itself on its world in awake and withdraws in
 * onDestroy, which is how of() finds it. Each update pans, then zooms, then clamps, so the
 * position bounds come last and also catch camera moves made elsewhere before it.
 */
#include "engine/input/touch_camera_controller.h"

#include <algorithm>

#include "engine/core/published.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace eng {

TouchCameraController* TouchCameraController::of(World& world) {
    return published<TouchCameraController>(world);
}

// Copies the settings but not panning_ or last_, so a copy starts with no drag in progress.
TouchCameraController::TouchCameraController(const TouchCameraController& o)
    : ComponentT(o),
      checkCamFollow(o.checkCamFollow),
      minSize(o.minSize),
      maxSize(o.maxSize),
      boundsMin(o.boundsMin),
      boundsMax(o.boundsMax),
      wheelZoomStep(o.wheelZoomStep) {}

TouchCameraController::~TouchCameraController() = default;

void TouchCameraController::awake() {
    publish(world(), this);
}

void TouchCameraController::onDestroy() {
    unpublish(world(), this);
}

void TouchCameraController::update() {
    pan();
    zoom();
    clamp();
}

void TouchCameraController::pan() {
    if (Input::pointerPressed(world())) {
        panning_ = !Input::pressCaughtByScreen(world());
        last_ = Input::pointerPressPosition(world());
    }
    if (!Input::pointerHeld(world())) {
        panning_ = false;
        return;
    }
    Vec2 now = Input::pointerPosition(world());
    Vec2 delta = now - last_;
    last_ = now;  // kept current while locked so unlocking does not jump
    if (!panning_ || checkCamFollow || Input::touchCount(world()) > 1) return;
    Camera& cam = Camera::of(world());
    // Converts pixels to world units: a 100-pixel drag at 50 pixels per unit moves the camera 2
    // units.
    float ppu = cam.pixelsPerUnit();
    cam.position.x -= delta.x / ppu;
    cam.position.y += delta.y / ppu;  // screen y grows downward
}

void TouchCameraController::zoom() {
    Camera& cam = Camera::of(world());
    float size = cam.orthographicSize;
    float pinch = Input::pinchScale(world());
    // Spreading the fingers shows less of the world: a pinch of 2 takes size 8 to 4.
    if (pinch > 0 && pinch != 1.0f) size /= pinch;
    float wheel = Input::wheelDelta(world());
    if (wheel != 0 && !Input::isPointerOverScreenControl(world())) size -= wheel * wheelZoomStep;
    if (size == cam.orthographicSize) return;
    // Inverted limits mean no limit, since std::clamp requires low <= high.
    cam.orthographicSize = minSize <= maxSize ? std::clamp(size, minSize, maxSize) : size;
}

void TouchCameraController::clamp() {
    Camera& cam = Camera::of(world());
    if (boundsMin.x <= boundsMax.x)
        cam.position.x = std::clamp(cam.position.x, boundsMin.x, boundsMax.x);
    if (boundsMin.y <= boundsMax.y)
        cam.position.y = std::clamp(cam.position.y, boundsMin.y, boundsMax.y);
}

}  // namespace eng
