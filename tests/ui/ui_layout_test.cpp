/*
 * Checks the screen rectangles that UI elements resolve to, for screen canvases at several
 * resolutions, nested and scaled elements, and a canvas placed in the world. Each test builds a
 * small tree through the fixture, changes anchors, scale or size, then compares screenRect() with
 * hand-computed pixels. Expected rectangles are x, y, width, height from the top left, while
 * positive offsets and world y point up.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "ui_fixture.h"

namespace {

using eng::Rect;
using testing_ui::UITest;

// EXPECT rather than ASSERT, so one wrong edge does not hide the other three.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.w, want.w);
    EXPECT_FLOAT_EQ(got.h, want.h);
}

struct ScreenCase {
    int width, height;
    Rect corner;   // 100x50 anchored bottom-right, 10 units in from both edges
    Rect stretch;  // full screen less 10 units on every side
    Rect centred;  // 200x100 at 50 units right of the centre
};
// Also forms the test name suffix, so it must stay unique per case and use only letters, digits
// and underscores.
std::string screenName(const ScreenCase& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height);
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ScreenCase.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << screenName(c);
}

class UILayoutTest : public UITest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UILayoutTest, AnchorsFollowTheScreenAtReferenceScale) {
    const ScreenCase& c = GetParam();
    eng::Camera::of(world).screenWidth = c.width;
    eng::Camera::of(world).screenHeight = c.height;
    auto* hud = &canvas("hud")->gameObject();
    // At 1280x720 the right edge is 1280 - 10 = 1270 and the bottom 720 - 10 = 710, giving x 1170
    // and y 660.
    auto* corner = element(hud, "corner", {-10, 10}, {100, 50}, {1, 0});
    // With anchors spanning the parent, the size is added to the parent's: 1280 - 20 = 1260 wide.
    auto* stretch = element(hud, "stretch", {0, 0}, {-20, -20});
    auto* sr = stretch->getComponent<eng::UIRect>();
    sr->anchorMin = {0, 0};
    sr->anchorMax = {1, 1};
    auto* centred = element(hud, "centred", {50, 0}, {200, 100});
    expectRect(corner->getComponent<eng::UIRect>()->screenRect(), c.corner);
    expectRect(sr->screenRect(), c.stretch);
    expectRect(centred->getComponent<eng::UIRect>()->screenRect(), c.centred);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UILayoutTest,
    ::testing::Values(
        // Reference size: one pixel per unit.
        ScreenCase{1280, 720, {1170, 660, 100, 50}, {10, 10, 1260, 700}, {590, 310, 200, 100}},
        // Twice the reference: everything doubles.
        ScreenCase{2560, 1440, {2340, 1320, 200, 100}, {20, 20, 2520, 1400}, {1180, 620, 400, 200}},
        // A wider phone: the height limits the scale, the extra width goes to the anchors.
        ScreenCase{1600, 720, {1490, 660, 100, 50}, {10, 10, 1580, 700}, {750, 310, 200, 100}}),
    [](const auto& info) { return screenName(info.param); });

TEST_F(UITest, ChildrenLayOutInsideTheirParentAndItsScale) {
    auto* hud = &canvas("hud")->gameObject();
    auto* dialog = element(hud, "dialog", {0, 0}, {400, 200});  // centred: x 440..840
    auto* close = element(dialog, "close", {0, 0}, {40, 40}, {1, 1});
    expectRect(close->getComponent<eng::UIRect>()->screenRect(), {800, 260, 40, 40});
    dialog->transform().localScale = {0.5f, 0.5f, 1};  // shrinks about its centre
    expectRect(dialog->getComponent<eng::UIRect>()->screenRect(), {540, 310, 200, 100});
    // The dialog's right edge is now 740 and its top 310; the button halves to 20, so x is 740 -
    // 20 = 720.
    expectRect(close->getComponent<eng::UIRect>()->screenRect(), {720, 310, 20, 20});
}

TEST_F(UITest, WorldCanvasFollowsItsObject) {
    auto* c = canvas("floating");
    c->renderMode = "world";
    auto* r = c->gameObject().addComponent<eng::UIRect>();
    r->sizeDelta = {2, 1};
    c->gameObject().transform().localPosition = {1, 0, 0};
    float ppu = 72;  // 720 px for 10 world units
    // The centre sits at 640 + 72 = 712 and half the width is 72, so the left edge returns to 640.
    expectRect(r->screenRect(), {640 + ppu - ppu, 360 - ppu * 0.5f, 2 * ppu, ppu});
}

TEST_F(UITest, SetSizeKeepsStretchedAnchors) {
    auto* hud = &canvas("hud")->gameObject();
    auto* bar = element(hud, "bar", {0, 0}, {0, 0});
    auto* r = bar->getComponent<eng::UIRect>();
    r->anchorMin = {0, 0.5f};
    r->anchorMax = {1, 0.5f};
    r->setSize({300, 40});
    // The anchors span the full 1280 width, so the stored delta is -980; vertically they coincide,
    // so 40 is the height itself.
    EXPECT_FLOAT_EQ(r->sizeDelta.x, 300 - 1280);
    EXPECT_FLOAT_EQ(r->screenRect().w, 300);
    EXPECT_FLOAT_EQ(r->screenRect().h, 40);
}

}  // namespace
