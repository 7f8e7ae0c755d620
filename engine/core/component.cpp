#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/services/log.h"

namespace eng {

Component::Component(const Component& other) : enabled_(other.enabled_) {}

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const {
    World* w = owner_ ? owner_->world() : nullptr;
    return w ? *w : World::get();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || !owner_->world() || !owner_->activeInHierarchy()) return;
    World& w = *owner_->world();
    if (on) {
        if (!awoken_) {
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
void Component::stopSequence(SequenceId id) { world().stopSequence(id); }
void Component::stopAllSequences() { world().stopSequences(*this); }
void Component::invoke(float seconds, std::function<void()> fn) {
    world().invoke(*this, seconds, std::move(fn));
}

void SequencePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("sequence failed: ") + e.what());
    } catch (...) {
        Log::error("sequence failed");
    }
}

namespace detail {
double scaledNow() { return World::current() ? World::current()->time() : 0.0; }
double unscaledNow() { return World::current() ? World::current()->unscaledTime() : 0.0; }
std::uint64_t frameNow() { return World::current() ? World::current()->frame() : 0; }
}  // namespace detail

float Time::time() { return static_cast<float>(detail::scaledNow()); }
float Time::deltaTime() { return World::current() ? World::current()->deltaTime() : 0.0f; }
float Time::unscaledTime() { return static_cast<float>(detail::unscaledNow()); }
float Time::unscaledDeltaTime() {
    return World::current() ? World::current()->unscaledDeltaTime() : 0.0f;
}
float Time::timeScale() { return World::current() ? World::current()->timeScale : 1.0f; }
void Time::setTimeScale(float s) {
    if (World::current()) World::current()->timeScale = s;
}
std::uint64_t Time::frameCount() { return detail::frameNow(); }

}  // namespace eng
