/*
 * Keeps one screen layer pointer per world, without owning it; lookups give null until a layer is
 * set.
 */
#include "engine/input/screen_layer.h"

#include "engine/core/world.h"

namespace eng {

namespace {
struct ScreenLayerSlot {
    ScreenLayer* layer = nullptr;
};
}  // namespace

void setScreenLayer(World& world, ScreenLayer* layer) {
    world.state<ScreenLayerSlot>().layer = layer;
}
ScreenLayer* screenLayer(World& world) {
    return world.state<ScreenLayerSlot>().layer;
}

}  // namespace eng
