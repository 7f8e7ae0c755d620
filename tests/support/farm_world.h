#pragma once
// A headless farm world as the app runs one: the runtime's subsystems, a fresh in-memory save
// store, English texts, and the objects every farm scene has (the account client, the save
// store's front, the touch camera). Everything else of the farm lives in the world, so two of
// these side by side never share a flag, a hub or a camera.
#include <utility>

#include "engine/content/runtime.h"
#include "engine/core/world.h"
#include "engine/input/input_events.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/render/camera.h"
#include "game/account/get_api.h"
#include "game/persistence/player_prefs_controller.h"
#include "tests/support/app_services.h"

namespace test_support {

constexpr float kFrame = 1.0f / 60.0f;

struct FarmWorld {
    AppServices services{"en"};
    eng::World world;
    GetAPI* api = nullptr;
    PlayerPrefsController* prefs = nullptr;
    eng::TouchCameraController* camera = nullptr;

    FarmWorld() {
        eng::installRuntime(world);
        api = world.createObject("GetAPI")->addComponent<GetAPI>();
        prefs = world.createObject("PlayerPrefsController")->addComponent<PlayerPrefsController>();
        camera = world.createObject("Main Camera")->addComponent<eng::TouchCameraController>();
    }
    FarmWorld(const FarmWorld&) = delete;
    FarmWorld& operator=(const FarmWorld&) = delete;

    void frame() { world.step(kFrame); }
    void run(float seconds) { world.run(seconds, kFrame); }
    void push(eng::InputEvent e) { eng::InputQueue::of(world).push(std::move(e)); }
    eng::Vec2 screenOf(eng::Vec3 p) {
        eng::Vec3 s = eng::Camera::of(world).worldToScreen(p);
        return {s.x, s.y};
    }
    // A press and a release one frame apart at the same world point.
    void tapAt(eng::Vec3 p) {
        push(eng::PointerPressed{screenOf(p)});
        frame();
        push(eng::PointerReleased{screenOf(p)});
        frame();
    }
};

}  // namespace test_support
