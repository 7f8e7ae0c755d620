#pragma once
// A runtime subsystem (physics, pointer input, tweens, UI, rendering) that takes part in the
// frame at fixed points. Registered on the world; looked up by type.
namespace eng {

class World;

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual void installed(World&) {}    // once, on the world that owns it from then on
    virtual void input(World&) {}        // first: deliver input events
    virtual void fixedStep(World&) {}    // once per fixed step, after the fixedUpdate callbacks
    virtual void afterUpdate(World&) {}  // after update, before sequences (tweens)
    virtual void afterLateUpdate(World&) {}
    virtual void render(World&) {}           // last
    virtual int order() const { return 0; }  // lower runs first within a phase
};

}  // namespace eng
