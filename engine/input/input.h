#pragma once
// The pointer, keys and text of the current frame. In the input phase (before every other
// subsystem) it takes the events queued by the backend, keeps the pointer state that game code
// reads through the static queries, and routes presses to screen controls or world objects
// (pointer_router.h). Mouse and the first finger of a touch are the pointer; further fingers
// only count towards touchCount() (pinches arrive as their own events).
#include <set>
#include <string>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/input/input_events.h"
#include "engine/input/pointer_router.h"

namespace eng {

class Input : public Subsystem {
  public:
    static constexpr int kOrder = -1000;

    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    int order() const override { return kOrder; }
    void installed(World& world) override;
    void input(World& world) override;

    // The latest constructed Input that is still alive; the static queries read it and answer
    // "nothing happening" without one.
    static Input* active();

    static Vec2 pointerPosition();       // screen pixels, top-left origin
    static Vec3 pointerWorldPosition();  // through Camera::main(), z = 0
    static bool pointerHeld();
    static bool pointerPressed();        // went down this frame
    static bool pointerReleased();       // went up this frame
    static Vec2 pointerPressPosition();  // where the current (or last) press began
    static bool backHeld();
    static bool backPressed();
    static float wheelDelta();  // summed this frame; positive zooms in
    static float pinchScale();  // product of this frame's pinch ratios; 1 when none
    static Vec2 pinchCentre();
    static int touchCount();                  // fingers (or the mouse button) down
    static const std::string& textEntered();  // this frame
    // A control of the screen layer is under the pointer (false without a layer).
    static bool isPointerOverScreenControl();
    // The current (or last) press went to a screen control.
    static bool pressCaughtByScreen();
    // Scaled time of the world this Input is installed on (0 without one).
    static double worldTime();

    const PointerRouter& router() const { return router_; }

  private:
    void handle(const InputEvent& e, World& world);

    PointerRouter router_;
    Vec2 pointer_, pressAt_, pinchCentre_;
    bool held_ = false, pressed_ = false, released_ = false, pressOnScreen_ = false;
    bool backHeld_ = false, backPressed_ = false;
    float wheel_ = 0, pinch_ = 1;
    std::set<int> fingers_;
    std::string text_;
    Input* previous_ = nullptr;
    World* world_ = nullptr;
};

}  // namespace eng
