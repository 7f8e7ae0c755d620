/*
 * The part of a component that depends on its owner or world: enabling, and passing sequences and
 * delayed calls on to the world. The world is reached through the owning object, so starting,
 * stopping and invoking need an owner that is in a world, while sequenceRunning just answers false
 * without one.
 */
#include "engine/core/component.h"

#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/log.h"

namespace eng {

// Members not listed take their defaults, so the copy has its own life token and does not die with
// the source.
Component::Component(const Component& other) : enabled_(other.enabled_), roles_(other.roles_) {}

Component::~Component() {
    life_->alive = false;
}

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    World* w = owner_ ? owner_->world() : nullptr;
    if (!w) {
        // Code that runs for a component outside every world has nothing to act on.
        Log::error(std::string("a component outside every world asked for its world: ") +
                   typeName());
        std::abort();
    }
    return *w;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Outside a world or under an inactive object only the flag changes.
    if (!owner_ || !owner_->world() || !owner_->activeInHierarchy()) return;
    World& w = *owner_->world();
    if (on) {
        if (!awoken_) {
            // Set before the call, so toggling enabled inside awake() cannot run awake() twice.
            awoken_ = true;
            awake();
        }
        if (!enableNotified_) {
            enableNotified_ = true;
            onEnable();
        }
        if (!started_) w.onComponentStartLater(*this);
    } else if (enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

SequenceId Component::startSequence(Sequence sequence) {
    return world().startSequence(*this, std::move(sequence));
}
void Component::startSequence(SequenceId& slot, Sequence sequence) {
    world().startSequence(*this, std::move(sequence), &slot);
}
bool Component::sequenceRunning(SequenceId id) const {
    World* w = owner_ ? owner_->world() : nullptr;
    return w && w->sequenceRunning(*this, id);
}
void Component::stopSequence(SequenceId id) {
    world().stopSequence(id);
}
void Component::stopAllSequences() {
    world().stopSequences(*this);
}
void Component::invoke(float seconds, std::function<void()> fn) {
    world().invoke(*this, seconds, std::move(fn));
}

void SequencePromise::unhandled_exception() {
    try {
        // Rethrows the exception in flight to learn its type; it is logged and goes no further.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("sequence failed: ") + e.what());
    } catch (...) {
        Log::error("sequence failed");
    }
}

}  // namespace eng
