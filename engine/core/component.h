#pragma once
// Base of every behaviour attached to a scene object. The runtime calls these in a fixed frame
// order (docs/runtime.md): input events, fixed steps with overlaps, update, sequences, late
// update, destructions, render.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/pointer_event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class World;

class Component {
  public:
    Component() = default;
    Component(const Component&);  // copies fields; a copy starts unattached, unstarted, alive
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    // Lists the fields content may set (see fields.h).
    virtual void fields(FieldVisitor&) {}

    // Callbacks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base versions tell the world this type has nothing to do per frame, so it stops
    // calling them: a scene of thousands of plots pays only for the components that tick.
    virtual void update() { idleCallbacks_ |= kIdleUpdate; }
    virtual void lateUpdate() { idleCallbacks_ |= kIdleLateUpdate; }
    virtual void fixedUpdate() { idleCallbacks_ |= kIdleFixedUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    // The base versions mark the type as not listening, so physics stops calling them.
    virtual void onOverlapStay(Collider2D&) { idleCallbacks_ |= kIdleOverlapStay; }
    virtual void onOverlapExit(Collider2D&) { idleCallbacks_ |= kIdleOverlapExit; }
    // False once the overlap callback (exit or stay) turned out to do nothing.
    bool handlesOverlap(bool exit) const {
        return !(idleCallbacks_ & (exit ? kIdleOverlapExit : kIdleOverlapStay));
    }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a sequence owned by this component; its first step runs before this returns.
    SequenceId startSequence(Sequence sequence);
    // The same, keeping the id in `slot` before the first step runs, so that step can already
    // ask whether this sequence is running (and start no second one).
    void startSequence(SequenceId& slot, Sequence sequence);
    // True while the sequence this component started is neither finished nor stopped (by
    // stopSequence, deactivation or destruction). A copied component starts with none running.
    bool sequenceRunning(SequenceId id) const;
    void stopSequence(SequenceId id);
    void stopAllSequences();
    // Calls fn after the delay unless this component is gone or its object inactive by then.
    void invoke(float seconds, std::function<void()> fn);

    const Life& life() const { return life_; }

    // What a component is to the subsystems that look for it on moved objects, without a
    // dynamic_cast per component.
    enum Role : std::uint8_t { kNoRole = 0, kColliderRole = 1, kSpriteRole = 2 };
    bool hasRole(Role r) const { return (roles_ & r) != 0; }

  protected:
    void addRole(Role r) { roles_ = static_cast<std::uint8_t>(roles_ | r); }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    Life life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // onEnable delivered without a matching onDisable
    std::size_t worldSlot_ = static_cast<std::size_t>(-1);  // index in the world's list
    // Index in each of the world's per-callback lists (update, late update, fixed update).
    std::size_t callbackSlot_[3] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                                    static_cast<std::size_t>(-1)};
    static constexpr unsigned kIdleUpdate = 1, kIdleLateUpdate = 2, kIdleFixedUpdate = 4,
                              kIdleOverlapStay = 8, kIdleOverlapExit = 16;
    unsigned idleCallbacks_ = 0;
    std::uint8_t roles_ = kNoRole;
};

// CRTP helper: gives a component its type name and a copying clone.
// Each component declares `static constexpr const char* kTypeName = "Name";`.
template <class Derived, class Base = Component>
class ComponentT : public Base {
  public:
    using Base::Base;
    const char* typeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
