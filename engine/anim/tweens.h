#pragma once
// Linear tweens of an object's position or scale, and of any value through a setter. A tween
// belongs to its object (or component): when that is destroyed the tween is dropped and its
// callback never runs. A new tween of the same property of the same object replaces the old one
// (whose callback is dropped too). A tween lands exactly on its end value, in the afterUpdate
// phase of the first frame at which its duration of scaled time has passed since it began.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/subsystem.h"

namespace eng {

class Component;
class GameObject;
class World;

struct TweenId {
    std::uint64_t value = 0;
    bool operator==(const TweenId&) const = default;
};

enum class TweenProperty { Position, LocalPosition, Scale, Camera, Value };

class Tweens : public Subsystem {
  public:
    using Done = std::function<void()>;
    using Setter = std::function<void(Vec3)>;

    // Tweens of one object's transform; position is the world position.
    TweenId add(GameObject& object, TweenProperty property, Vec3 to, float seconds, Done done);
    // Camera::of(world).position; one camera tween at a time.
    TweenId addCamera(Vec3 to, float seconds, Done done);
    // Any value, alive while its owner component lives. Never replaces another tween.
    TweenId addValue(const Component& owner, Vec3 from, Vec3 to, float seconds, Setter setter,
                     Done done);

    void cancel(TweenId id);
    // Position and LocalPosition name the same tween: both move the object.
    void cancel(const GameObject& object, TweenProperty property);
    void cancelAll(const GameObject& object);
    bool isTweening(const GameObject& object) const;
    std::size_t count() const { return tweens_.size(); }

    void afterUpdate(World& world) override;
    int order() const override { return -100; }  // before other afterUpdate work sees positions

    // Its world's clock times the tweens.
    void installed(World& world) override { world_ = &world; }

  private:
    struct Tween {
        TweenId id;
        TweenProperty property;
        Ref<GameObject> object;  // object tweens
        Life owner;              // value tweens: the owning component's life
        Vec3 from, to;
        double start = 0;
        float seconds = 0;
        Setter set;
        Done done;
        bool dead = false;
    };
    TweenId push(Tween t);
    double now() const;
    bool alive(const Tween& t) const;
    std::vector<Tween> tweens_;
    std::uint64_t nextId_ = 1;
    World* world_ = nullptr;
};

// Helpers reachable from game code; they use the object's (or owner's) world, installing Tweens
// there on demand.
TweenId tweenPosition(GameObject& object, Vec3 to, float seconds, std::function<void()> done = {});
TweenId tweenLocalPosition(GameObject& object, Vec3 to, float seconds,
                           std::function<void()> done = {});
TweenId tweenScale(GameObject& object, Vec3 to, float seconds, std::function<void()> done = {});
TweenId tweenCamera(World& world, Vec3 to, float seconds, std::function<void()> done = {});
TweenId tweenValue(const Component& owner, float from, float to, float seconds,
                   std::function<void(float)> setter, std::function<void()> done = {});
TweenId tweenValue(const Component& owner, Vec3 from, Vec3 to, float seconds,
                   std::function<void(Vec3)> setter, std::function<void()> done = {});
void cancelTween(World& world, TweenId id);
void cancelTween(const GameObject& object, TweenProperty property);
void cancelTweens(const GameObject& object);

}  // namespace eng
