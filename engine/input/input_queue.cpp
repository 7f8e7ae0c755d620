/*
 * Keeps one event queue per world, created empty on first use.
 */
#include "engine/core/world.h"
#include "engine/input/input_events.h"

namespace eng {

InputQueue& InputQueue::of(World& world) {
    return world.state<InputQueue>();
}

}  // namespace eng
