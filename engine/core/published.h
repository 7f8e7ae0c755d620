#pragma once
// One published object of a type per world: the component a whole scene reaches by type (the
// save store's front, the sound player, the touch camera). It publishes itself when it wakes
// and withdraws when it goes; readers get null when there is none. A second one of the same
// type takes the slot over, and the first one going leaves the second in place.
#include "engine/core/world.h"

namespace eng {

template <class T>
struct PublishedSlot {
    T* object = nullptr;
};

template <class T>
T* published(World& world) {
    return world.state<PublishedSlot<T>>().object;
}

template <class T>
void publish(World& world, T* object) {
    world.state<PublishedSlot<T>>().object = object;
}

template <class T>
void unpublish(World& world, const T* object) {
    T*& slot = world.state<PublishedSlot<T>>().object;
    if (slot == object) slot = nullptr;
}

}  // namespace eng
