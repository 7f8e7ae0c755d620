/*
 * Moves values from a start to an end over time and calls back when they arrive. The free
 * functions at the bottom find the world's Tweens and add an entry to it; afterUpdate then works
 * through the entries, writing to a transform or through a setter. Progress comes from the world's
 * time less the start time, not from a count of frames. Cancelling or finishing only marks an
 * entry dead, and afterUpdate erases the dead ones after its loop, which keeps indexes valid while
 * setters run. An entry cancelled before it ends is erased without calling done.
 */
#include "engine/anim/tweens.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/services/log.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // summed frame times land a hair short of the duration

bool moves(TweenProperty p) {
    return p == TweenProperty::Position || p == TweenProperty::LocalPosition;
}
// World and local position move the same object, so a tween of one replaces a tween of the other.
bool sameProperty(TweenProperty a, TweenProperty b) {
    return a == b || (moves(a) && moves(b));
}

Vec3 read(TweenProperty p, GameObject* o) {
    switch (p) {
        case TweenProperty::Position:
            return o->transform().position();
        case TweenProperty::LocalPosition:
            return o->transform().localPosition;
        case TweenProperty::Scale:
            return o->transform().localScale;
        default:
            // addValue and addCamera fill in the start themselves and do not call this.
            return {};
    }
}

void write(TweenProperty p, GameObject* o, Vec3 v) {
    switch (p) {
        case TweenProperty::Position:
            o->transform().setPosition(v);
            break;
        case TweenProperty::LocalPosition:
            o->transform().localPosition = v;
            break;
        case TweenProperty::Scale:
            o->transform().localScale = v;
            break;
        default:
            break;
    }
}
}  // namespace

double Tweens::now() const {
    return world_ ? world_->time() : 0.0;
}

// A value tween lasts as long as its owner component, an object tween until the object is gone or
// being destroyed; a camera tween has neither to watch.
bool Tweens::alive(const Tween& t) const {
    if (t.dead) return false;
    if (t.property == TweenProperty::Value) return t.owner && t.owner->alive;
    if (t.property == TweenProperty::Camera) return true;
    GameObject* o = t.object.get();
    return o && !o->isDestroying();
}

TweenId Tweens::push(Tween t) {
    t.id = TweenId{nextId_++};
    t.start = now();
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

TweenId Tweens::add(GameObject& object, TweenProperty property, Vec3 to, float seconds, Done done) {
    // The old tween goes first and the start is read from where it left the object: a move from 0
    // to 10 replaced at 4 goes on from 4.
    cancel(object, property);
    Tween t;
    t.property = property;
    t.object.reset(&object);
    t.from = read(property, &object);
    t.to = to;
    t.seconds = seconds;
    t.done = std::move(done);
    return push(std::move(t));
}

TweenId Tweens::addCamera(Vec3 to, float seconds, Done done) {
    // The camera takes one tween at a time; the newest wins.
    for (Tween& t : tweens_)
        if (t.property == TweenProperty::Camera) t.dead = true;
    Tween t;
    t.property = TweenProperty::Camera;
    t.from = Camera::of(*world_).position;
    t.to = to;
    t.seconds = seconds;
    t.set = [world = world_](Vec3 v) { Camera::of(*world).position = v; };
    t.done = std::move(done);
    return push(std::move(t));
}

TweenId Tweens::addValue(const Component& owner, Vec3 from, Vec3 to, float seconds, Setter setter,
                         Done done) {
    Tween t;
    t.property = TweenProperty::Value;
    t.owner = owner.life();
    t.from = from;
    t.to = to;
    t.seconds = seconds;
    t.set = std::move(setter);
    t.done = std::move(done);
    return push(std::move(t));
}

void Tweens::cancel(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id) t.dead = true;
}

void Tweens::cancel(const GameObject& object, TweenProperty property) {
    for (Tween& t : tweens_)
        if (t.object.get() == &object && sameProperty(t.property, property)) t.dead = true;
}

void Tweens::cancelAll(const GameObject& object) {
    for (Tween& t : tweens_)
        if (t.object.get() == &object) t.dead = true;
}

// Value tweens hold an owner and no object, so they do not count here.
bool Tweens::isTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return alive(t) && t.object.get() == &object; });
}

void Tweens::afterUpdate(World& world) {
    double time = world.time();
    // Callbacks wait until the dead entries are erased, so one that starts a new tween finds the
    // list settled.
    std::vector<Done> finished;
    // Setters run game code that may add or replace tweens: walk by index, erase afterwards.
    std::size_t n = tweens_.size();
    // n is fixed beforehand: tweens added by setters get their first step in the next call.
    for (std::size_t i = 0; i < n; ++i) {
        if (!alive(tweens_[i])) {
            tweens_[i].dead = true;
            continue;
        }
        const Tween& t = tweens_[i];
        double elapsed = time - t.start;
        // With 0.5 seconds asked and 0.4999995 elapsed, adding the epsilon gives 0.5000005 and the
        // tween ends now. A length of zero or less ends at once and never reaches the division.
        bool ends = t.seconds <= 0 || elapsed + kTimeEpsilon >= t.seconds;
        float k = ends ? 1.0f : static_cast<float>(elapsed / t.seconds);
        // The end is written exactly, free of lerp's rounding.
        Vec3 value = ends ? t.to : lerp(t.from, t.to, k);
        if (ends) {
            tweens_[i].dead = true;
            if (tweens_[i].done) finished.push_back(std::move(tweens_[i].done));
        }
        if (t.property == TweenProperty::Value || t.property == TweenProperty::Camera) {
            // A copy, because a setter that adds a tween can make the vector reallocate and move
            // the stored function while it runs.
            Setter set = tweens_[i].set;
            if (set) set(value);
        } else {
            write(t.property, t.object.get(), value);
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    for (Done& d : finished) d();
}

// ---------------------------------------------------------------- helpers

namespace {
Tweens& tweensOf(World& world) {
    return world.require<Tweens>();
}
// An object outside every world has no clock to move on: it is put at its end at once.
TweenId objectTween(GameObject& object, TweenProperty property, Vec3 to, float seconds,
                    std::function<void()> done) {
    if (World* w = object.world())
        return tweensOf(*w).add(object, property, to, seconds, std::move(done));
    Log::error("tween of \"" + object.name + "\", which is in no world: set at its end");
    if (property == TweenProperty::Position) object.transform().setPosition(to);
    if (property == TweenProperty::LocalPosition) object.transform().localPosition = to;
    if (property == TweenProperty::Scale) object.transform().localScale = to;
    // Runs before the caller has the returned id.
    if (done) done();
    return {};
}
}  // namespace

TweenId tweenPosition(GameObject& object, Vec3 to, float seconds, std::function<void()> done) {
    return objectTween(object, TweenProperty::Position, to, seconds, std::move(done));
}

TweenId tweenLocalPosition(GameObject& object, Vec3 to, float seconds, std::function<void()> done) {
    return objectTween(object, TweenProperty::LocalPosition, to, seconds, std::move(done));
}

TweenId tweenScale(GameObject& object, Vec3 to, float seconds, std::function<void()> done) {
    return objectTween(object, TweenProperty::Scale, to, seconds, std::move(done));
}

TweenId tweenCamera(World& world, Vec3 to, float seconds, std::function<void()> done) {
    return tweensOf(world).addCamera(to, seconds, std::move(done));
}

TweenId tweenValue(const Component& owner, float from, float to, float seconds,
                   std::function<void(float)> setter, std::function<void()> done) {
    // A single number travels as the x of a Vec3, so both overloads share one path.
    return tweensOf(owner.world())
        .addValue(
            owner, Vec3{from, 0, 0}, Vec3{to, 0, 0}, seconds,
            [setter = std::move(setter)](Vec3 v) {
                // The wrapper itself is never empty, so afterUpdate's test cannot catch an empty
                // setter.
                if (setter) setter(v.x);
            },
            std::move(done));
}

TweenId tweenValue(const Component& owner, Vec3 from, Vec3 to, float seconds,
                   std::function<void(Vec3)> setter, std::function<void()> done) {
    return tweensOf(owner.world())
        .addValue(owner, from, to, seconds, std::move(setter), std::move(done));
}

void cancelTween(World& world, TweenId id) {
    // Looked up with find: without a Tweens there is nothing to cancel.
    if (Tweens* t = world.find<Tweens>()) t->cancel(id);
}

void cancelTween(const GameObject& object, TweenProperty property) {
    if (World* w = object.world())
        if (Tweens* t = w->find<Tweens>()) t->cancel(object, property);
}

void cancelTweens(const GameObject& object) {
    if (World* w = object.world())
        if (Tweens* t = w->find<Tweens>()) t->cancelAll(object);
}

}  // namespace eng
