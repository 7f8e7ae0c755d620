/*
 * Hands the given world its input, physics, tween and UI subsystems, one install call each, in
 * that order.
 */
#include "engine/content/runtime.h"

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/ui_system.h"

namespace eng {

void installRuntime(World& world) {
    world.install<Input>();
    world.install<Physics2D>();
    world.install<Tweens>();
    world.install<UISystem>();
}

}  // namespace eng
