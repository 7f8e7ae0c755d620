#pragma once
// A world with the renderer and the UI system on a recording device, and builders for trees.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "recording_device.h"

namespace testing_ui {

struct UITest : ::testing::Test {
    UITest() = default;

    RecordingDevice device;
    eng::World world;
    eng::Renderer2D& renderer = world.install<eng::Renderer2D>(&device);
    eng::UISystem& ui = world.install<eng::UISystem>();

    eng::Canvas* canvas(const std::string& name, int order = 0,
                        const std::string& layer = "Default") {
        auto* c = world.createObject(name)->addComponent<eng::Canvas>();
        c->sortingOrder = order;
        c->sortingLayer = layer;
        return c;
    }
    // A control of size w x h at pos, anchored and pivoted at `anchor`.
    eng::GameObject* element(eng::GameObject* parent, const std::string& name, eng::Vec2 pos,
                             eng::Vec2 size, eng::Vec2 anchor = {0.5f, 0.5f}) {
        auto* o = world.createObject(name, parent);
        auto* r = o->addComponent<eng::UIRect>();
        r->anchorMin = r->anchorMax = r->pivot = anchor;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return o;
    }
    // A plain panel that catches the pointer.
    eng::GameObject* panel(eng::GameObject* parent, const std::string& name, eng::Vec2 pos,
                           eng::Vec2 size, eng::Vec2 anchor = {0.5f, 0.5f}) {
        auto* o = element(parent, name, pos, size, anchor);
        o->addComponent<eng::UIImage>();
        return o;
    }
    void tap(eng::Vec2 at) {
        ui.pointerPressed(at);
        ui.pointerReleased(at);
    }
    void frame() { world.step(1.0f / 60.0f); }
};

// Screen point at the centre of a control.
inline eng::Vec2 centreOf(const eng::GameObject* o) {
    eng::Rect r = o->getComponent<eng::UIRect>()->screenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace testing_ui
