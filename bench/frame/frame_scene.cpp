/*
 * Lays out a square grid of objects in a world that already has input, physics and the renderer
 * installed, and points the camera at its middle. Each object waits in a repeating sequence, and
 * every tenth also gets a body and sways. The constructor ends with one world step, so the time to
 * build a scene includes a frame.
 */
#include "frame_scene.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer2d.h"
#include "engine/render/sprite_renderer.h"

namespace bench {
namespace {

struct Countdown : eng::ComponentT<Countdown> {
    static constexpr const char* kTypeName = "Countdown";
    // At one per second this lasts over eleven days of world time, so the sequences keep running
    // throughout a benchmark.
    int remaining = 1000000;
    void start() override { startSequence(tick()); }
    eng::Sequence tick() {
        while (remaining > 0) {
            co_await eng::wait(1.0f);
            --remaining;
        }
    }
};

struct Mover : eng::ComponentT<Mover> {
    static constexpr const char* kTypeName = "Mover";
    float phase = 0;
    void update() override {
        phase += world().deltaTime();
        eng::Vec3 p = transform().localPosition;
        // Not scaled by the frame time: at 1/60 s steps the sway spans about 2.4 units, two grid
        // cells.
        p.x += std::sin(phase) * 0.02f;
        transform().localPosition = p;
    }
};

}  // namespace

FrameScene::FrameScene(int objects, eng::RenderDevice* device) {
    world.install<eng::Input>();
    world.install<eng::Physics2D>();
    auto& renderer = world.install<eng::Renderer2D>(device);
    renderer.clearColor = {0.45f, 0.75f, 0.35f, 1};
    eng::Camera& cam = eng::Camera::of(world);
    // Rounded up so the grid holds every object: 1,000 give a side of 32, with 8 in the last row.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(objects))));
    cam.position = {side * 0.6f, side * 0.6f, -10};
    cam.orthographicSize = side * 0.6f;
    for (int i = 0; i < objects; ++i) {
        eng::GameObject* o = world.createObject("obj");
        const int row = i / side;
        o->transform().localPosition = {(i % side) * 1.2f, row * 1.2f, 0};
        auto* sprite = o->addComponent<eng::SpriteRenderer>();
        sprite->setSprite({(i % 3 == 0) ? "shape/soil" : "emoji/1f33d"});
        sprite->setSize({1, 1});
        o->addComponent<eng::BoxCollider2D>()->size = {1, 1};
        o->addComponent<Countdown>();
        if (i % 10 == 0) {
            o->addComponent<eng::Rigidbody2D>();
            o->addComponent<Mover>()->phase = static_cast<float>(i);
        }
    }
    world.step(1.0f / 60);
}

FrameScene::~FrameScene() = default;

}  // namespace bench
