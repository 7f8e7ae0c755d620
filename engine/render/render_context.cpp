/*
 * Reaches a world's device through its renderer, looked up afresh on each call with nothing cached
 * here.
 */
#include "engine/render/render_context.h"

#include "engine/core/world.h"
#include "engine/render/renderer2d.h"

namespace eng {

RenderDevice* renderDeviceOf(const World* world) {
    const Renderer2D* renderer = world ? world->find<Renderer2D>() : nullptr;
    return renderer ? renderer->device() : nullptr;
}

}  // namespace eng
