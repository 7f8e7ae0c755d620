/*
 * Turns the events queued for a world into the input state of one frame. Each frame first clears
 * what lasts a single frame, then handles the queue in arrival order, updating the pointer, keys,
 * text, wheel and pinch and passing events on to the router, the screen layer or the camera. The
 * static queries look up the Input installed on the world and read that state. Held flags and the
 * set of fingers carry over between frames, so they change only when an event says so.
 */
#include "engine/input/input.h"

#include <type_traits>

#include "engine/core/world.h"
#include "engine/input/screen_layer.h"
#include "engine/render/camera.h"

namespace eng {

namespace {
// textEntered() returns a reference, so the answer without an Input needs a string that outlives
// the call.
const std::string kNoText;
const Input* of(World& world) {
    return world.find<Input>();
}
}  // namespace

Input::Input() = default;
Input::~Input() = default;

void Input::input(World& world) {
    router_.setOverScreen(std::nullopt);  // the screen may have changed since the last frame
    // Press and release are separate flags because both can fall in one frame: a quick tap then
    // reads as pressed and released, but not held.
    pressed_ = released_ = backPressed_ = false;
    wheel_ = 0;
    pinch_ = 1;
    text_.clear();
    // take() empties the queue before the first event is handled, so an event pushed by a callback
    // waits for the next frame.
    for (const InputEvent& e : InputQueue::of(world).take()) handle(e, world);
}

void Input::handle(const InputEvent& event, World& world) {
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, PointerPressed>) {
                // Recorded before the finger check, so further fingers count as touches although
                // they never move the pointer.
                fingers_.insert(e.finger);
                if (e.finger != 0 || held_) return;
                pointer_ = pressAt_ = e.screen;
                held_ = pressed_ = true;
                router_.press(e.screen, world);
                // Copied because the router forgets its capture on release, while this answer must
                // last until the next press.
                pressOnScreen_ = router_.caughtByScreen();
            } else if constexpr (std::is_same_v<T, PointerMoved>) {
                if (e.finger != 0) return;
                pointer_ = e.screen;
                router_.setOverScreen(std::nullopt);
                if (held_) router_.move(e.screen, world);
            } else if constexpr (std::is_same_v<T, PointerReleased>) {
                fingers_.erase(e.finger);
                if (e.finger != 0 || !held_) return;
                pointer_ = e.screen;
                router_.setOverScreen(std::nullopt);
                // Cleared before routing, so callbacks of the release already see the pointer as
                // up.
                held_ = false;
                released_ = true;
                router_.release(e.screen, world);
            } else if constexpr (std::is_same_v<T, WheelScrolled>) {
                wheel_ += e.amount;
            } else if constexpr (std::is_same_v<T, PinchChanged>) {
                // Ratios multiply: 1.1 then 1.2 in one frame gives 1.32. A ratio of zero or less
                // is skipped, as it would wipe out or flip the product.
                if (e.scale > 0) pinch_ *= e.scale;
                pinchCentre_ = e.centre;
            } else if constexpr (std::is_same_v<T, KeyPressed>) {
                if (e.key == Key::Back) {
                    // A repeated key-down while Back is held is no new press, but it must not
                    // erase one seen earlier this frame.
                    backPressed_ = !backHeld_ || backPressed_;
                    backHeld_ = true;
                }
                if (ScreenLayer* layer = screenLayer(world)) layer->keyPressed(e.key);
            } else if constexpr (std::is_same_v<T, KeyReleased>) {
                if (e.key == Key::Back) backHeld_ = false;
            } else if constexpr (std::is_same_v<T, TextEntered>) {
                text_ += e.utf8;
                if (ScreenLayer* layer = screenLayer(world)) layer->textEntered(e.utf8);
            } else if constexpr (std::is_same_v<T, ScreenResized>) {
                Camera::of(world).screenWidth = e.width;
                Camera::of(world).screenHeight = e.height;
            }
        },
        event);
}

Vec2 Input::pointerPosition(World& world) {
    const Input* in = of(world);
    return in ? in->pointer_ : Vec2{};
}
Vec3 Input::pointerWorldPosition(World& world) {
    Vec2 p = pointerPosition(world);
    return Camera::of(world).screenToWorld({p.x, p.y, 0});
}
bool Input::pointerHeld(World& world) {
    const Input* in = of(world);
    return in && in->held_;
}
bool Input::pointerPressed(World& world) {
    const Input* in = of(world);
    return in && in->pressed_;
}
bool Input::pointerReleased(World& world) {
    const Input* in = of(world);
    return in && in->released_;
}
Vec2 Input::pointerPressPosition(World& world) {
    const Input* in = of(world);
    return in ? in->pressAt_ : Vec2{};
}
bool Input::backHeld(World& world) {
    const Input* in = of(world);
    return in && in->backHeld_;
}
bool Input::backPressed(World& world) {
    const Input* in = of(world);
    return in && in->backPressed_;
}
float Input::wheelDelta(World& world) {
    const Input* in = of(world);
    return in ? in->wheel_ : 0.0f;
}
float Input::pinchScale(World& world) {
    const Input* in = of(world);
    return in ? in->pinch_ : 1.0f;
}
Vec2 Input::pinchCentre(World& world) {
    const Input* in = of(world);
    return in ? in->pinchCentre_ : Vec2{};
}
int Input::touchCount(World& world) {
    const Input* in = of(world);
    return in ? static_cast<int>(in->fingers_.size()) : 0;
}
const std::string& Input::textEntered(World& world) {
    const Input* in = of(world);
    return in ? in->text_ : kNoText;
}

// The first question after a pointer event runs the hit test and stores the answer in the router.
// Without an Input there is nowhere to store it, so every call tests again.
bool Input::isPointerOverScreenControl(World& world) {
    Input* in = world.find<Input>();
    if (in)
        if (std::optional<bool> known = in->router_.overScreen()) return *known;
    ScreenLayer* layer = screenLayer(world);
    const bool over = layer && layer->hitTest(pointerPosition(world));
    if (in) in->router_.setOverScreen(over);
    return over;
}

bool Input::pressCaughtByScreen(World& world) {
    const Input* in = of(world);
    return in && in->pressOnScreen_;
}

}  // namespace eng
