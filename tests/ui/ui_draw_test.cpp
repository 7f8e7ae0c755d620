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

// A button that slides away shrinks to nothing: its caption must go with it, not stay behind as
// a speck of letters at the smallest size the font can be drawn.
TEST_F(UITest, LabelScaledBelowReadableSizeDrawsNothing) {
    auto* hud = &canvas("hud")->gameObject();
    eng::GameObject* button = element(hud, "shop", {0, 0}, {140, 120});
    auto* label = element(button, "caption", {0, 0}, {130, 30})->addComponent<eng::UILabel>();
    label->text = "Shop";
    label->fontSize = 20;
    const struct {
        float scale;
        bool drawn;
    } cases[] = {{1, true}, {0.25f, true}, {0.15f, false}, {0, false}};
    for (const auto& c : cases) {
        button->transform().localScale = {c.scale, c.scale, 1};
        renderer.render(world);
        EXPECT_EQ(device.find("Shop") != nullptr, c.drawn) << c.scale;
    }
}

// The backdrop is fitted to the text (the recorder measures half the size per byte), padded,
// centred like it, and drawn before it; the outline is eight copies under the letters.
TEST_F(UITest, LabelBackdropFitsTheTextAndOutlineRingsIt) {
    auto* hud = &canvas("hud")->gameObject();
    auto* label = element(hud, "toast", {0, 0}, {520, 90})->addComponent<eng::UILabel>();
    label->text = "Not enough gold";  // 15 bytes at 40 px: 300 x 40
    label->fontSize = 40;
    label->color = {1, 1, 1, 1};
    label->backdrop = {0, 0, 0, 0.9f};
    label->backdropPadding = 10;
    label->outline = {0, 0, 0, 1};
    label->outlineWidth = 2;
    renderer.render(world);
    ASSERT_EQ(device.calls.size(), 10u);
    const DrawCall& panel = device.calls[0];
    EXPECT_EQ(panel.kind, DrawCall::Fill);
    EXPECT_FLOAT_EQ(panel.dst.w, 320);
    EXPECT_FLOAT_EQ(panel.dst.h, 60);
    EXPECT_FLOAT_EQ(panel.dst.x, 640 - 160);
    EXPECT_FLOAT_EQ(panel.dst.y, 360 - 30);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(device.calls[i].color, label->outline) << i;
    EXPECT_EQ(device.calls[9].color, label->color);
    EXPECT_FLOAT_EQ(device.calls[1].dst.x, device.calls[9].dst.x - 2);  // up-left copy
    EXPECT_FLOAT_EQ(device.calls[1].dst.y, device.calls[9].dst.y - 2);

    // Too long for one line: as wide as the box, one line height more per wrapped line.
    label->text = std::string(40, 'a');  // 800 px wide: two lines in a 520 box
    label->outline = {0, 0, 0, 0};
    renderer.render(world);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_FLOAT_EQ(device.calls[0].dst.w, 540);
    EXPECT_FLOAT_EQ(device.calls[0].dst.h, 100);
}

TEST_F(UITest, OverlayCanvasesDrawOverTheWorldAndCameraCanvasesSortWithIt) {
    auto sprite = [&](const char* name, const char* layer, int order) {
        auto* sr = world.createObject(name)->addComponent<eng::SpriteRenderer>();
        sr->setSprite({name});
        sr->setSortingLayer(layer);
        sr->setSortingOrder(order);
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
