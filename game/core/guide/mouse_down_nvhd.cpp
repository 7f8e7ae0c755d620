/*
 * Passes press and release to the shared tap test and asks the farm's guide share to open the
 * dialog when they form a tap.
 */
#include "game/core/guide/mouse_down_nvhd.h"

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_guide.h"

VELMORA_GAME_COMPONENT(MouseDownNVHD)

void MouseDownNVHD::fields(eng::FieldVisitor& v) {
    v("mouseTime", mouseTime);
    v("vitricu", vitricu);
}

void MouseDownNVHD::onPointerDown(const eng::PointerEvent&) {
    tap_.press(world(), mouseTime, vitricu);
}

void MouseDownNVHD::onPointerUp(const eng::PointerEvent&) {
    if (!tap_.release(world())) return;
    // Without a guide share the tap does nothing.
    if (HubGuide* guide = farm(world()).guide) guide->showNVHD0();
}
