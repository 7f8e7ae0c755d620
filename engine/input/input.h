#pragma once
// The pointer, keys and text of the current frame. In the input phase (before every other
// subsystem) it takes the events queued by the backend, keeps the pointer state that game code
// reads through the static queries (given the world), and routes presses to screen controls or
// world objects (pointer_router.h). Mouse and the first finger of a touch are the pointer; further
// fingers only count towards touchCount() (pinches arrive as their own events).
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
    void input(World& world) override;

    // The pointer queries read the Input installed on the world and answer "nothing happening"
    // without one.
    static Vec2 pointerPosition(World& world);       // screen pixels, top-left origin
    static Vec3 pointerWorldPosition(World& world);  // through the world's camera, z = 0
    static bool pointerHeld(World& world);
    static bool pointerPressed(World& world);        // went down this frame
    static bool pointerReleased(World& world);       // went up this frame
    static Vec2 pointerPressPosition(World& world);  // where the current (or last) press began
    static bool backHeld(World& world);
    static bool backPressed(World& world);
    static float wheelDelta(World& world);  // summed this frame; positive zooms in
    static float pinchScale(World& world);  // product of this frame's pinch ratios; 1 when none
    static Vec2 pinchCentre(World& world);
    static int touchCount(World& world);                  // fingers (or the mouse button) down
    static const std::string& textEntered(World& world);  // this frame
    // A control of the screen layer is under the pointer (false without a layer). Tested once
    // per pointer event and frame, however many objects ask.
    static bool isPointerOverScreenControl(World& world);
    // The current (or last) press went to a screen control.
    static bool pressCaughtByScreen(World& world);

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
};

}  // namespace eng
