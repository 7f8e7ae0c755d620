/*
 * Turns the camera's zoom into one of three fixed popup sizes, so the scale jumps at the limits
 * instead of growing smoothly.
 */
#include "game/production/popup_scale.h"

#include "engine/render/camera.h"

float popupScale(float s) {
    if (s > 3 && s < 4) return 1.3f;
    if (s >= 4 && s <= 5) return 1.5f;
    return 1.0f;
}

void scalePopupByCamera(eng::GameObject& popup) {
    const float k = popupScale(eng::Camera::of(*popup.world()).orthographicSize);
    const eng::Vec3 scale = popup.transform().localScale;
    popup.transform().localScale = {k, k, scale.z};
}
