/*
 * Moves the demo's objects in two ways: Sway and Drift set their transform in every update, while
 * TapCrop and DemoDirector start tweens and wait for them, through callbacks and coroutines. Both
 * coroutines fetch their object again before each leg and end for good once it is gone.
 */
#include "app/demo/demo_components.h"

#include <cmath>

#include "engine/anim/tweens.h"
#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace velmora::app {

void playEffect(int number, float volume) {
    if (const eng::AudioClip* clip =
            eng::findClip("sfx/" + std::to_string(number), eng::audio().needsSamples()))
        eng::audio().play(*clip, volume, false);
}

// Computed from world time, not added up, so it overwrites any other local rotation.
void Sway::update() {
    transform().localRotation =
        degrees * std::sin(static_cast<float>(world().time()) * speed + phase);
}

void Drift::update() {
    eng::Vec3 p = transform().localPosition;
    p.x += speed * world().deltaTime();
    if (p.x > maxX) p.x = minX;
    transform().localPosition = p;
}

void TapCrop::onPointerDown(const eng::PointerEvent&) {
    // Ignores taps for the 0.3 s of the pop; a second one would take the enlarged scale for the
    // rest scale.
    if (popping_) return;
    popping_ = true;
    playEffect(3);
    eng::GameObject& self = gameObject();
    eng::Vec3 rest = self.transform().localScale;
    eng::tweenScale(self, rest * 1.35f, 0.12f, [this, rest] {
        eng::tweenScale(gameObject(), rest, 0.18f, [this] { popping_ = false; });
    });
    if (harvested) harvested();
}

void DemoDirector::start() {
    startSequence(drive());
    startSequence(flutter());
}

// Back and forth along the path; the tractor faces where it goes.
eng::Sequence DemoDirector::drive() {
    // A full leg of 21 units takes 9 s; the first, from x -9, covers 19.5 and takes about 8.4 s.
    const float left = -10.5f, right = 10.5f, seconds = 9.0f;
    while (true) {
        for (float to : {right, left}) {
            eng::GameObject* t = tractor.get();
            if (!t) co_return;
            if (auto* sr = t->getComponent<eng::SpriteRenderer>()) sr->setFlipX(to > 0);
            eng::Vec3 p = t->transform().position();
            float travel = std::fabs(to - p.x) / (right - left) * seconds;
            eng::tweenPosition(*t, {to, p.y, p.z}, travel);
            co_await eng::wait(travel + 1.0f);
        }
    }
}

// Hops between flowers.
eng::Sequence DemoDirector::flutter() {
    const eng::Vec3 stops[] = {
        {-1.0f, 2.9f, 0}, {3.2f, 0.4f, 0}, {2.4f, -1.9f, 0}, {-1.9f, -2.2f, 0}, {-0.4f, 3.4f, 0}};
    while (true) {
        for (const eng::Vec3& s : stops) {
            eng::GameObject* b = butterfly.get();
            if (!b) co_return;
            if (auto* sr = b->getComponent<eng::SpriteRenderer>())
                sr->setFlipX(s.x > b->transform().position().x);
            eng::tweenPosition(*b, s, 1.6f);
            // The hop takes 1.6 s, which leaves 0.8 s of rest.
            co_await eng::wait(2.4f);
        }
    }
}

}  // namespace velmora::app
