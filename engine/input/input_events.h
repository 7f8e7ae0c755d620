#pragma once
// Raw input as a backend (SDL window, headless script, test) reports it. The pointer router
// turns these into pointer state and object callbacks in the frame's input phase.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct PointerPressed {
    Vec2 screen;
    int finger = 0;  // 0: mouse or first finger; only finger 0 drives the pointer
};
struct PointerMoved {
    Vec2 screen;
    int finger = 0;
};
struct PointerReleased {
    Vec2 screen;
    int finger = 0;
};
struct WheelScrolled {
    Vec2 screen;
    float amount = 0;  // positive: zoom in
};
struct PinchChanged {
    Vec2 centre;
    float scale = 1;  // ratio of finger distance to the previous report
};
enum class Key { Back, Enter, Backspace, Other };
struct KeyPressed {
    Key key;
};
struct KeyReleased {
    Key key;
};
struct TextEntered {
    std::string utf8;
};
struct ScreenResized {
    int width = 0, height = 0;
};

using InputEvent = std::variant<PointerPressed, PointerMoved, PointerReleased, WheelScrolled,
                                PinchChanged, KeyPressed, KeyReleased, TextEntered, ScreenResized>;

class World;

// Events waiting for the next frame's input phase of one world.
class InputQueue {
  public:
    void push(InputEvent e) { events_.push_back(std::move(e)); }
    std::vector<InputEvent> take() { return std::exchange(events_, {}); }
    // The queue the world's Input reads.
    static InputQueue& of(World& world);

  private:
    std::vector<InputEvent> events_;
};

}  // namespace eng
