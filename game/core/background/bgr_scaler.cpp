/*
 * Fits the picture to the view once, at start, by replacing its x and y scale; width and height
 * are scaled separately, so proportions may change.
 */
#include "game/core/background/bgr_scaler.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(BgrScaler)

void BgrScaler::start() {
    auto* sprite = gameObject().getComponent<eng::SpriteRenderer>();
    if (!sprite) return;
    const eng::Camera& cam = eng::Camera::of(world());
    const eng::Rect bounds = sprite->bounds();
    if (bounds.w <= 0 || bounds.h <= 0 || cam.screenHeight <= 0) return;
    // With orthographicSize 5 on a 1920 by 1080 screen the view is 10 high and about 17.8 wide.
    const float viewHeight = 2.0f * cam.orthographicSize;
    const float viewWidth = viewHeight * static_cast<float>(cam.screenWidth) / cam.screenHeight;
    const eng::Vec3 s = transform().localScale;
    transform().localScale = {viewWidth / bounds.w, viewHeight / bounds.h, s.z};
}
