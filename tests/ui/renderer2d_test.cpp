#include "engine/render/renderer2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "recording_device.h"

namespace {

using eng::SpriteRenderer;
using eng::Vec3;

struct Renderer2DTest : ::testing::Test {
    Renderer2DTest() = default;
    testing_ui::RecordingDevice device;
    eng::World world;
    eng::Renderer2D& renderer = world.install<eng::Renderer2D>(&device);

    SpriteRenderer* sprite(const std::string& name, Vec3 at, const std::string& layer = "Default",
                           int order = 0) {
        auto* o = world.createObject(name);
        o->transform().localPosition = at;
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->sprite.name = name;
        sr->sortingLayer = layer;
        sr->sortingOrder = order;
        return sr;
    }
    std::vector<std::string> drawn() {
        renderer.render(world);
        return device.spriteNames();
    }
};

TEST_F(Renderer2DTest, SortsByLayerThenOrderThenDepthThenRegistration) {
    sprite("canvasLayer", {0, 0, 0}, "Canvas", -5);
    sprite("moveLayer", {0, 0, 0}, "move", -100);
    sprite("order2", {0, 0, 0}, "Default", 2);
    sprite("near", {0, 0, -1}, "Default", 1);
    sprite("far", {0, 0, 3}, "Default", 1);
    sprite("sameAsNearFirst", {0, 0, -1}, "Default", 1);
    sprite("unknownLayer", {0, 0, 0}, "NoSuchLayer", -1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"unknownLayer", "far", "near", "sameAsNearFirst",
                                                 "order2", "moveLayer", "canvasLayer"}));
}

TEST_F(Renderer2DTest, ChangingLayerAtRunTimeMovesTheSprite) {
    auto* building = sprite("building", {0, 0, 0}, "Default", 50);
    sprite("ground", {0, 0, 0}, "Default", 10);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"ground", "building"}));
    building->sortingLayer = "move";
    building->sortingOrder = 0;
    sprite("top", {0, 0, 0}, "Default", 999);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"ground", "top", "building"}));
}

TEST_F(Renderer2DTest, AddedLayersSortAboveExistingOnes) {
    eng::SortingLayers::add("Overlay");
    sprite("overlay", {0, 0, 0}, "Overlay", -50);
    sprite("canvas", {0, 0, 0}, "Canvas", 50);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"canvas", "overlay"}));
}

TEST_F(Renderer2DTest, CullsSpritesOutsideTheViewAndSkipsInactiveOnes) {
    // View: 5 half-height, 16:9 -> x in [-8.89, 8.89], y in [-5, 5].
    sprite("inside", {0, 0, 0});
    sprite("straddlesEdge", {9.2f, 0, 0});  // 1 unit wide: reaches 8.7
    sprite("farRight", {20, 0, 0});
    sprite("below", {0, -7, 0});
    sprite("hidden", {0, 0, 0})->gameObject().setActive(false);
    sprite("disabled", {0, 0, 0})->setEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"inside", "straddlesEdge"}));
    EXPECT_EQ(renderer.lastCulledSprites(), 2u);
    eng::Camera::of(world).position.x = 20;
    EXPECT_EQ(drawn(), (std::vector<std::string>{"farRight"}));
}

TEST_F(Renderer2DTest, PlacesTheNaturalSizeAndMirrorsOnNegativeScale) {
    device.sizes["house"] = {200, 100};  // 2 x 1 world units at 100 px per unit
    auto* sr = sprite("house", {1, 0, 0});
    sr->color = {1, 0, 0, 0.5f};
    renderer.render(world);
    const auto* call = device.find("house");
    ASSERT_NE(call, nullptr);
    float ppu = 720 / 10.0f;
    EXPECT_FLOAT_EQ(call->dst.w, 2 * ppu);
    EXPECT_FLOAT_EQ(call->dst.h, 1 * ppu);
    EXPECT_FLOAT_EQ(call->dst.x, 640 + ppu - ppu);  // centre at x = 1 unit
    EXPECT_FLOAT_EQ(call->dst.y, 360 - ppu * 0.5f);
    EXPECT_FALSE(call->flipX);
    EXPECT_EQ(call->color, (eng::Color{1, 0, 0, 0.5f}));

    sr->transform().localScale = {-1, 1, 1};
    renderer.render(world);
    EXPECT_TRUE(device.find("house")->flipX);
    EXPECT_FLOAT_EQ(device.find("house")->dst.w, 2 * ppu);
}

TEST_F(Renderer2DTest, BoundsFollowScalePivotAndParent) {
    device.sizes["tree"] = {100, 300};
    auto* parent = world.createObject("parent");
    parent->transform().localPosition = {10, 5, 0};
    parent->transform().localScale = {2, 2, 1};
    auto* sr = sprite("tree", {1, 0, 0});
    sr->gameObject().setParent(parent, false);
    sr->pivot = {0.5f, 0};  // standing on its position
    eng::Rect b = sr->bounds();
    EXPECT_FLOAT_EQ(b.x, 12 - 1);
    EXPECT_FLOAT_EQ(b.y, 5);
    EXPECT_FLOAT_EQ(b.w, 2);
    EXPECT_FLOAT_EQ(b.h, 6);
}

TEST_F(Renderer2DTest, ExplicitSizeOverridesTheNaturalOne) {
    auto* sr = sprite("tile", {0, 0, 0});
    sr->size = {3, 0.5f};
    eng::Rect b = sr->bounds();
    EXPECT_FLOAT_EQ(b.w, 3);
    EXPECT_FLOAT_EQ(b.h, 0.5f);
}

TEST_F(Renderer2DTest, FollowsTheDeviceSizeAndBracketsTheFrame) {
    testing_ui::RecordingDevice phone(2400, 1080);
    renderer.setDevice(&phone);
    renderer.render(world);
    EXPECT_EQ(eng::Camera::of(world).screenWidth, 2400);
    EXPECT_EQ(eng::Camera::of(world).screenHeight, 1080);
    EXPECT_EQ(phone.frames, 1);
    renderer.setDevice(&device);
}

// The still bottom run of sprites is drawn once into the device's cached layer; a frame then
// copies the layer and draws only what lies above the first sprite that changed.
TEST_F(Renderer2DTest, StillGroundIsDrawnOnceIntoTheCachedLayer) {
    device.keepsLayer = true;
    sprite("sky", {0, 0, 0}, "Default", -20);
    SpriteRenderer* soil = sprite("soil", {1, 0, 0}, "Default", -10);
    SpriteRenderer* crop = sprite("crop", {1, 0, 0}, "Default", 5);
    sprite("hud", {0, 0, 0}, "Default", 10);
    using Names = std::vector<std::string>;
    auto frame = [&](float cropX) {
        crop->transform().localPosition.x = cropX;  // the crop sways: never in the layer
        return drawn();
    };
    EXPECT_EQ(frame(1.0f), (Names{"sky", "soil", "crop", "hud"}));  // nothing to compare yet
    EXPECT_EQ(frame(1.1f), (Names{"layer", "crop", "hud"}));
    EXPECT_EQ(device.layerNames(), (Names{"sky", "soil"}));
    EXPECT_EQ(frame(1.2f), (Names{"layer", "crop", "hud"}));
    EXPECT_EQ(device.layerBuilds, 1);

    // The camera moves: everything changed, so nothing is layered until it stops.
    eng::Camera::of(world).position.x = 0.5f;
    EXPECT_EQ(frame(1.3f), (Names{"sky", "soil", "crop", "hud"}));
    EXPECT_EQ(frame(1.4f), (Names{"layer", "crop", "hud"}));
    EXPECT_EQ(device.layerBuilds, 2);

    // Watering the soil draws the layer again, without it; once it holds still for a while
    // the layer grows back over it.
    soil->sprite.name = "soil_wet";
    EXPECT_EQ(frame(1.5f), (Names{"layer", "soil_wet", "crop", "hud"}));
    EXPECT_EQ(device.layerNames(), (Names{"sky"}));
    for (int i = 0; i < eng::Renderer2D::kGrowFrames - 1; ++i) frame(1.6f + i * 0.1f);
    EXPECT_EQ(device.layerNames(), (Names{"sky"}));
    EXPECT_EQ(frame(3.0f), (Names{"layer", "crop", "hud"}));
    EXPECT_EQ(device.layerNames(), (Names{"sky", "soil_wet"}));
    EXPECT_EQ(renderer.lastDrawnSprites(), 4u);
}

}  // namespace
