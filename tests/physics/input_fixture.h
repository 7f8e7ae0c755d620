#pragma once
// A world with Input and Physics2D, a known camera (1280x720 pixels, 72 pixels per unit, the
// screen centre at world (0, 0)) and a fake screen layer whose controls cover one rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen_layer.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"

namespace testing_support {

struct FakeScreenLayer : eng::ScreenLayer {
    eng::Rect controls;  // screen pixels; none while empty
    std::vector<std::string> calls;
    mutable int hitTests = 0;
    bool hitTest(eng::Vec2 p) const override {
        ++hitTests;
        return controls.w > 0 && controls.contains(p);
    }
    bool pointerPressed(eng::Vec2 p) override {
        if (!hitTest(p)) return false;
        calls.push_back("pressed");
        return true;
    }
    void pointerMoved(eng::Vec2) override { calls.push_back("moved"); }
    void pointerReleased(eng::Vec2) override { calls.push_back("released"); }
    void textEntered(const std::string& t) override { calls.push_back("text " + t); }
    void keyPressed(eng::Key k) override {
        calls.push_back(k == eng::Key::Back ? "key back" : "key other");
    }
};

struct InputFixture : ::testing::Test {
    std::vector<std::string> trace;
    eng::World world;
    eng::Input& input = world.install<eng::Input>();
    eng::Physics2D& physics = world.install<eng::Physics2D>();
    FakeScreenLayer layer;

    InputFixture() { eng::setScreenLayer(world, &layer); }
    ~InputFixture() override = default;

    eng::Vec2 screenOf(eng::Vec2 point) {
        eng::Vec3 s = eng::Camera::of(world).worldToScreen({point.x, point.y, 0});
        return {s.x, s.y};
    }
    void push(eng::InputEvent e) { eng::InputQueue::of(world).push(std::move(e)); }
    void frame() { world.step(1.0f / 60.0f); }
};

}  // namespace testing_support
