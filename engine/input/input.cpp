#include "engine/input/input.h"

#include <type_traits>

#include "engine/core/world.h"
#include "engine/input/screen_layer.h"
#include "engine/render/camera.h"

namespace eng {

namespace {
Input* g_active = nullptr;
const std::string kNoText;
}  // namespace

Input::Input() : previous_(g_active) {
    g_active = this;
}

Input::~Input() {
    if (g_active == this) g_active = previous_;
}

Input* Input::active() {
    return g_active;
}

void Input::installed(World& world) {
    world_ = &world;
}

double Input::worldTime() {
    return g_active && g_active->world_ ? g_active->world_->time() : 0.0;
}

void Input::input(World& world) {
    pressed_ = released_ = backPressed_ = false;
    wheel_ = 0;
    pinch_ = 1;
    text_.clear();
    for (const InputEvent& e : InputQueue::of(world).take()) handle(e, world);
}

void Input::handle(const InputEvent& event, World& world) {
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, PointerPressed>) {
                fingers_.insert(e.finger);
                if (e.finger != 0 || held_) return;
                pointer_ = pressAt_ = e.screen;
                held_ = pressed_ = true;
                router_.press(e.screen, world);
                pressOnScreen_ = router_.caughtByScreen();
            } else if constexpr (std::is_same_v<T, PointerMoved>) {
                if (e.finger != 0) return;
                pointer_ = e.screen;
                if (held_) router_.move(e.screen, world);
            } else if constexpr (std::is_same_v<T, PointerReleased>) {
                fingers_.erase(e.finger);
                if (e.finger != 0 || !held_) return;
                pointer_ = e.screen;
                held_ = false;
                released_ = true;
                router_.release(e.screen, world);
            } else if constexpr (std::is_same_v<T, WheelScrolled>) {
                wheel_ += e.amount;
            } else if constexpr (std::is_same_v<T, PinchChanged>) {
                if (e.scale > 0) pinch_ *= e.scale;
                pinchCentre_ = e.centre;
            } else if constexpr (std::is_same_v<T, KeyPressed>) {
                if (e.key == Key::Back) {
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
                Camera::main().screenWidth = e.width;
                Camera::main().screenHeight = e.height;
            }
        },
        event);
}

Vec2 Input::pointerPosition() {
    return g_active ? g_active->pointer_ : Vec2{};
}
Vec3 Input::pointerWorldPosition() {
    Vec2 p = pointerPosition();
    return Camera::main().screenToWorld({p.x, p.y, 0});
}
bool Input::pointerHeld() {
    return g_active && g_active->held_;
}
bool Input::pointerPressed() {
    return g_active && g_active->pressed_;
}
bool Input::pointerReleased() {
    return g_active && g_active->released_;
}
Vec2 Input::pointerPressPosition() {
    return g_active ? g_active->pressAt_ : Vec2{};
}
bool Input::backHeld() {
    return g_active && g_active->backHeld_;
}
bool Input::backPressed() {
    return g_active && g_active->backPressed_;
}
float Input::wheelDelta() {
    return g_active ? g_active->wheel_ : 0.0f;
}
float Input::pinchScale() {
    return g_active ? g_active->pinch_ : 1.0f;
}
Vec2 Input::pinchCentre() {
    return g_active ? g_active->pinchCentre_ : Vec2{};
}
int Input::touchCount() {
    return g_active ? static_cast<int>(g_active->fingers_.size()) : 0;
}
const std::string& Input::textEntered() {
    return g_active ? g_active->text_ : kNoText;
}

bool Input::isPointerOverScreenControl() {
    ScreenLayer* layer = g_active && g_active->world_ ? screenLayer(*g_active->world_) : nullptr;
    return layer && layer->hitTest(pointerPosition());
}

bool Input::pressCaughtByScreen() {
    return g_active && g_active->pressOnScreen_;
}

}  // namespace eng
