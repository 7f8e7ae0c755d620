/*
 * Runs the tweens of position, scale, plain values and the camera on a real World with fixed
 * frames, and checks where they end, when they call back and what stops them. A test starts a
 * tween, lets world.run() advance the time, then reads the result. End values are compared exactly
 * and halfway values with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A bare component whose only use is to own a value tween and then be destroyed.
struct Owner : eng::ComponentT<Owner> {
    static constexpr const char* kTypeName = "Owner";
};

struct TweenTest : ::testing::Test {
    eng::World world;
    // Built from world, so it must stay declared after it: members are initialised in order of
    // declaration.
    eng::GameObject* obj = world.createObject("Btn");
};

TEST_F(TweenTest, MovesLinearlyAndLandsExactlyOnTheEnd) {
    bool done = false;
    eng::tweenPosition(*obj, {3, 0, 0}, 0.5f, [&] { done = true; });
    world.run(0.25f, kFrame);
    EXPECT_NEAR(obj->transform().position().x, 1.5f, 1e-3f);
    EXPECT_FALSE(done);
    world.run(0.25f, kFrame);
    EXPECT_EQ(obj->transform().position(), (eng::Vec3{3, 0, 0}));
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ScaleBounceOfAMirroredObjectKeepsItMirrored) {
    obj->transform().localScale = {-1, 1, 1};
    eng::tweenScale(*obj, {-1.05f, 1.05f, 0}, 0.05f, [&] {
        // Started from inside the first tween's callback, so a tween of the same property must be
        // able to begin while the old one is finishing.
        eng::tweenScale(*obj, {-1, 1, 0}, 0.1f);
    });
    world.run(0.05f, kFrame);
    // Still the first end value: the follow-up tween has not moved the scale yet.
    EXPECT_EQ(obj->transform().localScale, (eng::Vec3{-1.05f, 1.05f, 0}));
    world.run(0.1f, kFrame);
    EXPECT_EQ(obj->transform().localScale, (eng::Vec3{-1, 1, 0}));
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheOld) {
    int firstDone = 0, secondDone = 0;
    eng::tweenScale(*obj, {5, 5, 5}, 1.0f, [&] { ++firstDone; });
    eng::tweenPosition(*obj, {0, 2, 0}, 0.2f);  // another property: both run
    world.step(kFrame);
    eng::tweenScale(*obj, {2, 2, 2}, 0.2f, [&] { ++secondDone; });
    // Longer than the first tween's full second, so if it were still alive it would reach 5 and
    // call back.
    world.run(1.2f, kFrame);
    EXPECT_EQ(obj->transform().localScale, (eng::Vec3{2, 2, 2}));
    EXPECT_EQ(obj->transform().position(), (eng::Vec3{0, 2, 0}));
    // A replaced tween is dropped without its callback.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, DestroyedObjectDropsItsTweenWithoutCallingBack) {
    bool done = false;
    eng::tweenPosition(*obj, {1, 1, 0}, 0.1f, [&] { done = true; });
    world.destroy(obj);
    world.run(0.3f, kFrame);
    EXPECT_FALSE(done);
    EXPECT_EQ(world.find<eng::Tweens>()->count(), 0u);
}

TEST_F(TweenTest, ValueTweenEndsWithItsOwnerComponent) {
    auto* owner = obj->addComponent<Owner>();
    float seen = 0;
    eng::tweenValue(*owner, 0.0f, 10.0f, 1.0f, [&](float v) { seen = v; });
    world.run(0.5f, kFrame);
    EXPECT_NEAR(seen, 5.0f, 0.01f);
    // Stops the tween at half its time; otherwise the next second would carry seen on to 10.
    world.destroyComponent(owner);
    world.run(1.0f, kFrame);
    EXPECT_NEAR(seen, 5.0f, 0.01f);
}

TEST_F(TweenTest, CameraGlideLandsOnTarget) {
    eng::Camera::of(world).position = {0, 0, -10};
    eng::tweenCamera(world, {4, 2, -10}, 0.3f);
    world.run(0.3f, kFrame);
    EXPECT_EQ(eng::Camera::of(world).position, (eng::Vec3{4, 2, -10}));
    eng::Camera::of(world).position = {0, 0, -10};
}

}  // namespace
