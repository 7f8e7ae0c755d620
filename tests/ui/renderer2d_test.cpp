#include "engine/render/renderer2d.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        sr->setSprite({name});
        sr->setSortingLayer(layer);
        sr->setSortingOrder(order);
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
    building->setSortingLayer("move");
    building->setSortingOrder(0);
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
    sr->setColor({1, 0, 0, 0.5f});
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
    sr->setPivot({0.5f, 0});  // standing on its position
    eng::Rect b = sr->bounds();
    EXPECT_FLOAT_EQ(b.x, 12 - 1);
    EXPECT_FLOAT_EQ(b.y, 5);
    EXPECT_FLOAT_EQ(b.w, 2);
    EXPECT_FLOAT_EQ(b.h, 6);
}

TEST_F(Renderer2DTest, StillSpritesFollowWhateverMovesThem) {
    // A sprite keeps its world pose between frames: a move of its own, of a parent, a turn or a
    // new parent must all show in the next frame.
    auto* parent = world.createObject("parent");
    auto* sr = sprite("tree", {1, 0, 0});
    sr->gameObject().setParent(parent, false);
    auto centreX = [&] {
        renderer.render(world);
        const eng::Rect& d = device.find("tree")->dst;
        return d.x + d.w / 2;
    };
    const float ppu = eng::Camera::of(world).pixelsPerUnit();
    const float x0 = centreX();
    parent->transform().localPosition = {2, 0, 0};
    EXPECT_FLOAT_EQ(centreX(), x0 + 2 * ppu);
    sr->transform().localPosition = {0, 0, 0};
    EXPECT_FLOAT_EQ(centreX(), x0 + ppu);
    parent->transform().localRotation = 90;  // the child turns to (0, 0) about the parent
    EXPECT_FLOAT_EQ(centreX(), x0 + ppu);
    sr->transform().localPosition = {1, 0, 0};
    EXPECT_NEAR(centreX(), x0 + ppu, 1e-3f);  // (2, 1) after the turn
    sr->gameObject().setParent(nullptr, false);
    EXPECT_FLOAT_EQ(centreX(), x0);
}

TEST_F(Renderer2DTest, ExplicitSizeOverridesTheNaturalOne) {
    auto* sr = sprite("tile", {0, 0, 0});
    sr->setSize({3, 0.5f});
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

// The bottom run of sprites is drawn once into the device's cached layer; later frames draw
// again only the parts that changed, and a frame where nothing changed draws nothing at all.
TEST_F(Renderer2DTest, TheCachedLayerIsDrawnAgainOnlyWhereItChanged) {
    device.keepsLayer = true;
    sprite("sky", {-4, 0, 0}, "Default", -20);
    SpriteRenderer* soil = sprite("soil", {4, 0, 0}, "Default", -10);
    SpriteRenderer* crop = sprite("crop", {0, 2, 0}, "Default", 5);
    using Names = std::vector<std::string>;
    auto partNames = [&] {
        Names names = device.names(device.partCalls);
        device.partCalls.clear();
        device.parts.clear();
        return names;
    };
    EXPECT_EQ(drawn(), (Names{"layer"}));
    EXPECT_EQ(device.layerNames(), (Names{"sky", "soil", "crop"}));
    EXPECT_EQ(device.frames, 1);

    // Nothing changed: the frame is shown again.
    renderer.render(world);
    EXPECT_EQ(device.frames, 1);
    EXPECT_EQ(device.repeats, 1);
    EXPECT_TRUE(renderer.lastFrameRepeated());

    // The crop sways: only where it was and is now is drawn again, with what lies there.
    crop->transform().localPosition = {0.1f, crop->transform().localPosition.get().y};
    EXPECT_EQ(drawn(), (Names{"layer"}));
    EXPECT_EQ(partNames(), (Names{"crop"}));
    soil->setSprite({"soil_wet"});
    EXPECT_EQ(drawn(), (Names{"layer"}));
    EXPECT_EQ(partNames(), (Names{"soil_wet"}));

    // A pan by whole pixels scrolls the layer and draws the strip it brings into view.
    const float ppu = eng::Camera::of(world).pixelsPerUnit();
    eng::Camera::of(world).position.x = 10 / ppu;
    EXPECT_EQ(drawn(), (Names{"layer"}));
    EXPECT_EQ(device.scrolls, (std::vector<std::pair<int, int>>{{-10, 0}}));
    ASSERT_EQ(device.parts.size(), 1u);
    EXPECT_FLOAT_EQ(device.parts[0].x, 1270);
    EXPECT_FLOAT_EQ(device.parts[0].w, 10);
    partNames();
    EXPECT_EQ(device.layerBuilds, 1);

    // A zoom shows the layer scaled until the size holds, then draws it whole.
    eng::Camera::of(world).orthographicSize *= 1.2f;
    for (int i = 0; i < eng::Renderer2D::kZoomSettleFrames; ++i) renderer.render(world);
    EXPECT_EQ(device.layerBuilds, 1);
    renderer.render(world);
    EXPECT_EQ(device.layerBuilds, 2);
    EXPECT_EQ(renderer.lastDrawnSprites(), 3u);
}

// After a zoom holds, the layer is made over from its own picture scaled and then drawn again
// exactly, about a band a frame, each band once its pictures are painted at the new size: the
// frame after a zoom never draws the whole layer. A part drawn with stand-ins waits the same way.
TEST_F(Renderer2DTest, AfterAZoomTheLayerIsDrawnAgainInBandsAsItsPicturesArePainted) {
    device.keepsLayer = device.rescalesLayer = true;
    sprite("sky", {-4, 3, 0}, "Default", -20);
    SpriteRenderer* soil = sprite("soil", {4, 0, 0}, "Default", -10);
    using Names = std::vector<std::string>;
    renderer.render(world);
    ASSERT_EQ(device.layerBuilds, 1);

    // A step that leaves a thin border shows the layer scaled until the zoom holds; one that
    // leaves a wide border makes it over at once.
    eng::Camera::of(world).orthographicSize *= 1.01f;
    renderer.render(world);
    EXPECT_TRUE(device.rescales.empty());
    for (int i = 0; i < eng::Renderer2D::kZoomSettleFrames; ++i) renderer.render(world);
    EXPECT_EQ(device.rescales.size(), 1u);
    eng::Camera::of(world).orthographicSize *= 1.25f;
    renderer.render(world);
    ASSERT_EQ(device.rescales.size(), 2u);
    EXPECT_LT(device.rescales[1].w, 1280.0f);  // zoomed out: the old picture is smaller
    const std::size_t bands = (720 + eng::Renderer2D::kRoughRows - 1) / eng::Renderer2D::kRoughRows;
    EXPECT_EQ(renderer.roughParts(), bands);

    // The soil's picture is still being painted: the bands it lies in wait.
    device.unpainted = {"soil"};
    device.partCalls.clear();
    for (std::size_t i = 0; i < bands; ++i) renderer.render(world);
    const std::size_t waiting = renderer.roughParts();
    EXPECT_GT(waiting, 0u);
    EXPECT_LT(waiting, bands);
    Names drawn = device.names(device.partCalls);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "sky"), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "soil"), drawn.end());
    device.unpainted.clear();
    for (std::size_t i = 0; i < waiting && renderer.roughParts() > 0; ++i) renderer.render(world);
    EXPECT_EQ(renderer.roughParts(), 0u);
    drawn = device.names(device.partCalls);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "soil"), drawn.end());

    // A change drawn with stand-ins is drawn again once its pictures are painted.
    device.standIns = true;
    soil->setSprite({"soil_wet"});
    renderer.render(world);
    EXPECT_EQ(renderer.roughParts(), 1u);
    device.standIns = false;
    device.partCalls.clear();
    renderer.render(world);
    EXPECT_EQ(renderer.roughParts(), 0u);
    EXPECT_EQ(device.names(device.partCalls), (Names{"soil_wet"}));
    EXPECT_EQ(device.layerBuilds, 1);
}

}  // namespace
