// What the UI draws: fills, native sizes, labels, and where canvases fall in the world's order.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "ui_fixture.h"

namespace {

using testing_ui::DrawCall;
using testing_ui::UITest;

TEST_F(UITest, FillAmountDrawsTheLeftPartOfThePicture) {
    auto* hud = &canvas("hud")->gameObject();
    auto* bar = panel(hud, "exp", {0, 0}, {400, 20})->getComponent<eng::UIImage>();
    bar->sprite.name = "expBar";
    bar->fillAmount = 0.3f;
    renderer.render(world);
    const DrawCall* call = device.find("expBar");
    ASSERT_NE(call, nullptr);
    EXPECT_FLOAT_EQ(call->dst.x, 440);
    EXPECT_FLOAT_EQ(call->dst.w, 120);
    EXPECT_FLOAT_EQ(call->src.w, 0.3f);
    EXPECT_FLOAT_EQ(call->src.h, 1);

    bar->fillAmount = 0;
    renderer.render(world);
    EXPECT_EQ(device.find("expBar"), nullptr);
}

TEST_F(UITest, PanelWithoutSpriteIsAFilledRectScaledWithTheCanvas) {
    testing_ui::RecordingDevice big(2560, 1440);
    renderer.setDevice(&big);
    auto* hud = &canvas("hud")->gameObject();
    auto* p = panel(hud, "panel", {0, 0}, {100, 50})->getComponent<eng::UIImage>();
    p->color = {0, 0, 1, 0.8f};
    p->cornerRadius = 6;
    hud->addComponent<eng::CanvasGroup>()->alpha = 0.5f;
    renderer.render(world);
    ASSERT_EQ(big.calls.size(), 1u);
    EXPECT_EQ(big.calls[0].kind, DrawCall::Fill);
    EXPECT_FLOAT_EQ(big.calls[0].dst.w, 200);
    EXPECT_FLOAT_EQ(big.calls[0].size, 12);
    EXPECT_FLOAT_EQ(big.calls[0].color.a, 0.4f);
    renderer.setDevice(&device);
}

TEST_F(UITest, SetNativeSizeTakesThePicturesPixelSize) {
    device.sizes["tabOn"] = {180, 64};
    auto* hud = &canvas("hud")->gameObject();
    auto* tab = panel(hud, "tab", {0, 0}, {10, 10})->getComponent<eng::UIImage>();
    tab->sprite.name = "tabOn";
    ASSERT_TRUE(tab->setNativeSize());
    EXPECT_EQ(tab->gameObject().getComponent<eng::UIRect>()->sizeDelta, (eng::Vec2{180, 64}));
}

TEST_F(UITest, LabelTextScalesWithTheCanvas) {
    testing_ui::RecordingDevice half(640, 360);
    renderer.setDevice(&half);
    auto* hud = &canvas("hud")->gameObject();
    auto* label = element(hud, "level", {0, 0}, {200, 40})->addComponent<eng::UILabel>();
    label->text = "Cấp 5";
    label->fontSize = 30;
    renderer.render(world);
    const DrawCall* call = half.find("Cấp 5");
    ASSERT_NE(call, nullptr);
    EXPECT_FLOAT_EQ(call->size, 15);
    EXPECT_FLOAT_EQ(call->dst.w, 100);
    renderer.setDevice(&device);
}

TEST_F(UITest, OverlayCanvasesDrawOverTheWorldAndCameraCanvasesSortWithIt) {
    auto sprite = [&](const char* name, const char* layer, int order) {
        auto* sr = world.createObject(name)->addComponent<eng::SpriteRenderer>();
        sr->sprite.name = name;
        sr->sortingLayer = layer;
        sr->sortingOrder = order;
    };
    sprite("ground", "Default", 0);
    sprite("flyingIcon", "Canvas", 17);
    auto* overlay = canvas("dialogs", -100);
    panel(&overlay->gameObject(), "dialogPanel", {0, 0}, {100, 100})
        ->getComponent<eng::UIImage>()
        ->sprite.name = "dialog";
    auto* hud = canvas("hud", 10, "Canvas");
    hud->renderMode = "camera";
    panel(&hud->gameObject(), "hudPanel", {0, 0}, {100, 100})
        ->getComponent<eng::UIImage>()
        ->sprite.name = "hud";
    renderer.render(world);
    EXPECT_EQ(device.spriteNames(),
              (std::vector<std::string>{"ground", "hud", "flyingIcon", "dialog"}));
}

}  // namespace
