// Pointer routing: hit tests, buttons, sliders, scroll views and input fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/screen_layer.h"
#include "engine/services/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_drag_handler.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_slider.h"
#include "ui_fixture.h"

namespace {

using eng::Vec2;
using testing_ui::centreOf;
using testing_ui::UITest;

// Drives the UI system through its pointer, text and key entry points and checks which control
// answers. Most tests build a small tree under a canvas, send a press, moves and a release in
// screen pixels, then read what the handlers counted or what the controls now hold; the tests of
// handler ownership fire the events directly instead. The recording device is 1280 x 720, so a
// centred control at {0, 0} lies around (640, 360), and the expected points are worked out from
// there. Two derived fixtures prepare a scrolling list and an input field.
struct Probe : eng::ComponentT<Probe> {
    static constexpr const char* kTypeName = "Probe";
    std::vector<std::string> seen;
    void onPointerDown(const eng::PointerEvent&) override { seen.push_back("down"); }
    void onPointerUp(const eng::PointerEvent&) override { seen.push_back("up"); }
};

// Takes its drags itself, as a control in a list that starts something on a vertical drag.
struct SeedButton : eng::ComponentT<SeedButton>, eng::UIDragHandler {
    static constexpr const char* kTypeName = "SeedButton";
    int drags = 0;
    void onPointerDrag(const eng::PointerEvent&) override { ++drags; }
};

// The layer is looked up by world, so installing a second UI system in another world must not
// replace the first world's.
TEST_F(UITest, RegistersAsItsWorldsScreenLayer) {
    EXPECT_EQ(eng::screenLayer(world), &ui);
    eng::World other;
    eng::UISystem& otherUi = other.install<eng::UISystem>();
    EXPECT_EQ(eng::screenLayer(world), &ui);
    EXPECT_EQ(eng::screenLayer(other), &otherUi);
}

TEST_F(UITest, HitTestFindsTheTopMostControl) {
    auto* back = &canvas("back", 0)->gameObject();
    auto* front = &canvas("front", 5)->gameObject();
    // On screen low spans x 440..840 and y 160..560, lowSibling x 640..840 and y 260..460, and
    // high x 440..540 and y 310..410. The point (640, 360) is exactly on lowSibling's left edge,
    // so the test also relies on that edge counting as inside.
    auto* low = panel(back, "low", {0, 0}, {400, 400});
    auto* lowSibling = panel(back, "lowSibling", {100, 0}, {200, 200});
    auto* high = panel(front, "high", {-150, 0}, {100, 100});
    EXPECT_EQ(ui.objectAt({640, 360}), lowSibling);  // later sibling drawn on top
    EXPECT_EQ(ui.objectAt({490, 360}), high);        // the higher canvas wins
    EXPECT_EQ(ui.objectAt({460, 200}), low);
    EXPECT_FALSE(ui.hitTest({10, 10}));

    high->setActive(false);
    EXPECT_EQ(ui.objectAt({490, 360}), low);
    // (700, 360) lies in both lowSibling and low; with the sibling no longer a target, the hit
    // falls through to the control beneath it.
    lowSibling->getComponent<eng::UIImage>()->raycastTarget = false;
    EXPECT_EQ(ui.objectAt({700, 360}), low);
}

TEST_F(UITest, CanvasGroupThatDoesNotBlockLetsTapsThrough) {
    auto* back = &canvas("back", 0)->gameObject();
    auto* front = &canvas("front", 5)->gameObject();
    auto* under = panel(back, "under", {0, 0}, {400, 400});
    auto* dialog = panel(front, "dialog", {0, 0}, {300, 300});
    // This child covers the tapped point, so the group on its parent has to apply to descendants
    // too, or the tap would stop here.
    panel(dialog, "inner", {0, 0}, {100, 100});
    EXPECT_NE(ui.objectAt({640, 360}), under);
    auto* group = dialog->addComponent<eng::CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(ui.objectAt({640, 360}), under);
    group->blocksRaycasts = true;
    group->alpha = 0;  // invisible still blocks
    EXPECT_NE(ui.objectAt({640, 360}), under);
}

// One row of the table: where the pointer is let go, whether the button and its group accept
// input, and the clicks expected. The name becomes part of the test's name, so it must be unique
// and use only letters, digits or underscores.
struct ButtonCase {
    const char* name;
    Vec2 releaseAt;
    bool interactable;
    bool groupInteractable;
    int clicks;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ButtonCase; failures then show the case's name instead of its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

// UITest already derives from ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ButtonTest : public UITest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, ClicksOnlyOnAReleaseInsideAnInteractableButton) {
    const ButtonCase& c = GetParam();
    auto* hud = &canvas("hud")->gameObject();
    auto* o = panel(hud, "button", {0, 0}, {200, 80});  // x 540..740, y 320..400
    // The label covers the whole button, so the press has to find its way from the label up to the
    // button on the parent.
    auto* label = element(o, "label", {0, 0}, {200, 80});
    label->addComponent<eng::UILabel>()->raycastTarget = true;  // hits land on the label
    auto* button = o->addComponent<eng::UIButton>();
    button->interactable = c.interactable;
    o->addComponent<eng::CanvasGroup>()->interactable = c.groupInteractable;
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    ui.pointerPressed({600, 360});
    ui.pointerMoved(c.releaseAt);
    ui.pointerReleased(c.releaseAt);
    EXPECT_EQ(clicks, c.clicks);
    // Holds for every row: a release outside or on a disabled button must not leave it stuck in
    // the pressed state.
    EXPECT_FALSE(button->pressed());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonTest,
                         ::testing::Values(ButtonCase{"inside", {700, 390}, true, true, 1},
                                           ButtonCase{"outside", {800, 360}, true, true, 0},
                                           ButtonCase{"disabled", {600, 360}, false, true, 0},
                                           ButtonCase{"groupOff", {600, 360}, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, ButtonTintsWhilePressedAndHandlersCanBeCleared) {
    auto* hud = &canvas("hud")->gameObject();
    auto* o = panel(hud, "button", {0, 0}, {200, 80});
    auto* button = o->addComponent<eng::UIButton>();
    int clicks = 0;
    int id = button->onClick.add([&] { ++clicks; });
    ui.pointerPressed({640, 360});
    renderer.render(world);
    EXPECT_EQ(device.calls.at(0).color, button->pressedTint);
    ui.pointerReleased({640, 360});
    // The first click has been delivered by the release above, so the count stays at 1 if the
    // second tap finds the handler gone.
    button->onClick.remove(id);
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, TapLogNamesWhatWasPressedAndTheButtonsThatAnsweredWhenAskedFor) {
    auto* hud = &canvas("hud")->gameObject();
    panel(hud, "Go", {0, 0}, {200, 80})->addComponent<eng::UIButton>();
    auto* dead = panel(hud, "Dead", {300, 0}, {200, 80})->addComponent<eng::UIButton>();
    dead->interactable = false;
    eng::LogCapture log;
    tap({640, 360});
    EXPECT_FALSE(log.contains("clicked:") || log.contains("pressed:")) << "off by default";
    ui.logTaps = true;
    tap({640, 360});
    // The centre of Dead is at 640 + 300 = 940. Its press is logged like any other, but no click
    // follows.
    tap({940, 360});
    EXPECT_TRUE(log.contains("pressed: hud/Go"));
    EXPECT_TRUE(log.contains("clicked: hud/Go"));
    EXPECT_TRUE(log.contains("pressed: hud/Dead"));
    EXPECT_FALSE(log.contains("clicked: hud/Dead")) << "a button that cannot be clicked";
}

// A handler bound to a component runs only while it lives, and its slot goes with it: a button
// that outlives its screen's logic never calls into freed memory.
struct ClickCounter : eng::ComponentT<ClickCounter> {
    static constexpr const char* kTypeName = "ClickCounter";
    int clicks = 0;
    float last = 0;
    void count() { ++clicks; }
    void take(float v) { last = v; }
};

TEST_F(UITest, OwnedHandlersRunWhileTheirOwnerLivesAndGoWithIt) {
    auto* button = world.createObject("button")->addComponent<eng::UIButton>();
    auto* slider = world.createObject("slider")->addComponent<eng::UISlider>();
    eng::GameObject* screen = world.createObject("screen");
    auto* counter = screen->addComponent<ClickCounter>();
    int unowned = 0;
    button->onClick.add([&] { ++unowned; });
    button->onClick.add(counter, &ClickCounter::count);
    // The lambda holds a bare pointer to the counter, which dies with the screen. Naming the
    // screen as owner is what keeps the lambda from running after that.
    button->onClick.add(screen, [counter] { counter->count(); });
    slider->onValueChanged.add(counter, &ClickCounter::take);
    // count takes no argument, so the event's float is dropped for this handler, while take above
    // receives it.
    slider->onValueChanged.add(counter, &ClickCounter::count);
    // The cast gives the null a component type. Had the handler been bound anyway, unowned would
    // rise by two per click.
    button->onClick.add(static_cast<ClickCounter*>(nullptr), [&] { ++unowned; });
    EXPECT_EQ(button->onClick.size(), 2u + 1u) << "a null owner binds nothing";

    button->click();
    slider->onValueChanged.invoke(0.25f);
    // Two counts come from the click, through the member function and the screen's lambda, and one
    // from the slider.
    EXPECT_EQ(counter->clicks, 3);
    EXPECT_EQ(counter->last, 0.25f);

    world.destroy(screen);
    frame();
    button->click();
    slider->onValueChanged.invoke(0.5f);
    EXPECT_EQ(unowned, 2);
    // Of the three slots only the one without an owner is left. The size is read after another
    // click, so the test leaves open whether dead slots go at the destroy or during the call.
    EXPECT_EQ(button->onClick.size(), 1u);
    EXPECT_TRUE(slider->onValueChanged.empty());
}

// An earlier handler that ends a later handler's owner stops that handler in the same call.
TEST_F(UITest, HandlerWhoseOwnerGoesDuringTheCallIsSkipped) {
    auto* button = world.createObject("button")->addComponent<eng::UIButton>();
    eng::GameObject* screen = world.createObject("screen");
    auto* counter = screen->addComponent<ClickCounter>();
    int later = 0;
    // Handlers run in the order they were added, so this one ends the counter before the next
    // handler's turn comes.
    button->onClick.add([&] { world.destroyComponent(counter); });
    button->onClick.add(counter, [&] { ++later; });
    button->click();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(button->onClick.size(), 1u);
}

TEST_F(UITest, PressDeliversPointerCallbacksToTheControlsComponents) {
    auto* hud = &canvas("hud")->gameObject();
    auto* o = panel(hud, "item", {0, 0}, {200, 80});
    auto* probe = o->addComponent<Probe>();
    tap({640, 360});
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UITest, SliderFollowsThePointerAndReportsChanges) {
    auto* hud = &canvas("hud")->gameObject();
    auto* o = panel(hud, "slider", {0, 0}, {400, 40});  // x 440..840
    auto* fill = element(o, "fill", {0, 0}, {0, 0});
    auto* slider = o->addComponent<eng::UISlider>();
    slider->fillRect = fill->getComponent<eng::UIRect>();
    std::vector<float> values;
    slider->onValueChanged.add([&](float v) { values.push_back(v); });
    ui.pointerPressed({540, 360});
    ui.pointerMoved({740, 350});
    ui.pointerMoved({2000, 350});
    ui.pointerReleased({2000, 350});
    // The bar starts at 440 and is 400 wide: (540 - 440) / 400 = 0.25 and (740 - 440) / 400 =
    // 0.75, while 2000 is past the end and clamps to 1. The release at the same point reports
    // nothing new.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->getComponent<eng::UIRect>()->anchorMax.x, 1.0f);
    slider->setValue(1.0f);  // unchanged: no event
    // Clamped to 0, which differs from the current 1, so it makes the fourth and last event.
    slider->setValue(-3);
    EXPECT_EQ(values.back(), 0.0f);
    EXPECT_EQ(values.size(), 4u);
}

// A list 400 wide over content 1200 wide, which leaves 800 to scroll. At rest the item's button
// spans x 490..570 on screen, with its centre at 530.
struct ScrollFixture : UITest {
    eng::UIScrollView* scroll = nullptr;
    eng::UIRect* content = nullptr;
    eng::GameObject* item = nullptr;
    int clicks = 0;
    ScrollFixture() {
        auto* hud = &canvas("hud")->gameObject();
        auto* view = panel(hud, "list", {0, 0}, {400, 100});  // x 440..840
        auto* c = element(view, "content", {0, 0}, {1200, 100}, {0, 0.5f});
        c->getComponent<eng::UIRect>()->anchorMin = {0, 0.5f};
        c->getComponent<eng::UIRect>()->anchorMax = {0, 0.5f};
        item = panel(c, "item", {50, 0}, {80, 80}, {0, 0.5f});
        item->addComponent<eng::UIButton>()->onClick.add([this] { ++clicks; });
        content = c->getComponent<eng::UIRect>();
        scroll = view->addComponent<eng::UIScrollView>();
        scroll->content = content;
    }
};

TEST_F(ScrollFixture, NormalizedPositionMapsTheScrollableRange) {
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->screenRect().x, 440 - 400);  // range 800
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    // Values outside 0..1 are clamped, so 7 means the far end.
    scroll->setHorizontalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollFixture, VelocityGlidesDeceleratesAndStopsAtTheEnd) {
    scroll->velocity = {-1000, 0};
    frame();
    float first = scroll->horizontalNormalizedPosition();
    // One frame at 1000 per second moves 16.67 units, or 0.0208 of the range. The tolerance is
    // tight enough to show that the move uses the speed from before that frame's slowdown.
    EXPECT_NEAR(first, 1000.0f / 60 / 800, 1e-4);
    EXPECT_LT(scroll->velocity.x, 0);
    EXPECT_GT(scroll->velocity.x, -1000);
    world.run(5);
    EXPECT_EQ(scroll->velocity.x, 0);
    float rest = scroll->horizontalNormalizedPosition();
    EXPECT_GT(rest, first);
    EXPECT_LT(rest, 1);  // 1000 at 0.135 per second glides under 800 units

    // At this speed the glide would cover about 2500 units, far more than what is left, so it must
    // stop at the end with its velocity cleared.
    scroll->velocity = {-5000, 0};
    world.run(2);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollFixture, DraggingAControlScrollsTheListAndCancelsItsClick) {
    Vec2 at = centreOf(item);
    ui.pointerPressed(at);
    ui.pointerMoved({at.x - 100, at.y});
    ui.pointerMoved({at.x - 200, at.y + 5});
    EXPECT_TRUE(scroll->dragging());
    // The full 200 pixels from the press point count, with none lost to a drag threshold, and the
    // 5 pixels of vertical drift change nothing.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 200.0f / 800);
    ui.pointerReleased({at.x - 200, at.y + 5});
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(clicks, 0);
    tap(centreOf(item));  // scrolled out of the viewport: nothing there
    EXPECT_EQ(clicks, 0);
    scroll->setHorizontalNormalizedPosition(0);
    // The centre is read again because the item has moved back. This click shows that the
    // cancelled one was due to the drag and left the button working.
    tap(centreOf(item));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, AControlMarkedAsDragHandlerKeepsItsDrags) {
    auto* seed = item->addComponent<SeedButton>();
    Vec2 at = centreOf(item);
    ui.pointerPressed(at);
    ui.pointerMoved({at.x - 100, at.y});
    ui.pointerReleased({at.x - 100, at.y});
    // The single move arrives as one drag on the item, and the list, which would otherwise have
    // scrolled by 100, stays at its start.
    EXPECT_EQ(seed->drags, 1);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollFixture, ClipsChildrenToTheViewport) {
    // Its left edge is at 440 + 1000 = 1440, past the viewport's right edge at 840.
    auto* far = panel(&content->gameObject(), "far", {1000, 0}, {80, 80}, {0, 0.5f});
    // The recorder stores a panel without a sprite under an empty name, so both items need a
    // sprite name for find to tell them apart.
    far->getComponent<eng::UIImage>()->sprite.name = "farItem";
    item->getComponent<eng::UIImage>()->sprite.name = "nearItem";
    renderer.render(world);
    EXPECT_NE(device.find("nearItem"), nullptr);
    EXPECT_EQ(device.find("farItem"), nullptr);
    EXPECT_EQ(ui.objectAt(centreOf(far)), nullptr);
}

// The two panels are 50 high and 200 apart, so a tap on the centre of one cannot touch the other.
struct InputFixture : UITest {
    eng::UIInputField* field = nullptr;
    eng::GameObject* other = nullptr;
    InputFixture() {
        auto* hud = &canvas("hud")->gameObject();
        auto* o = panel(hud, "pass", {0, 100}, {300, 50});
        field = o->addComponent<eng::UIInputField>();
        other = panel(hud, "other", {0, -100}, {300, 50});
    }
};

TEST_F(InputFixture, TapFocusesTypingEditsAndTapElsewhereEnds) {
    std::vector<std::string> ended;
    field->onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    // Nothing has the focus yet, so this text must not turn up in the field later.
    ui.textEntered("ignored");
    tap(centreOf(&field->gameObject()));
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(ui.wantsTextInput());
    ui.textEntered("Bă");
    // The line break is dropped and only the letter is kept.
    ui.textEntered("ế\n");
    EXPECT_EQ(field->text(), "Băế");
    // The last letter takes several bytes in UTF-8; backspace must remove all of them, or a broken
    // sequence would remain.
    ui.keyPressed(eng::Key::Backspace);
    EXPECT_EQ(field->text(), "Bă");
    tap(centreOf(other));
    EXPECT_FALSE(field->focused());
    // The event fires once, when the focus is lost, with the text as it stood after the backspace.
    EXPECT_EQ(ended, (std::vector<std::string>{"Bă"}));
    ui.textEntered("x");
    EXPECT_EQ(field->text(), "Bă");
}

TEST_F(InputFixture, PasswordShowsOneStarPerCharacterAndLimitsLength) {
    field->password = true;
    field->characterLimit = 4;
    field->setText("abç");
    // The text is three characters in four bytes, so three stars show that characters are counted.
    EXPECT_EQ(field->displayText(), "***");
    tap(centreOf(&field->gameObject()));
    ui.textEntered("defg");
    // With three of four places taken, only the first letter typed fits.
    EXPECT_EQ(field->text(), "abçd");
    renderer.render(world);
    EXPECT_NE(device.find("****"), nullptr);
    EXPECT_EQ(device.find("abçd"), nullptr);

    auto* label = element(&field->gameObject(), "text", {0, 0}, {300, 50});
    field->textLabel = label->addComponent<eng::UILabel>();
    // The field still has the focus from the earlier tap. The edit leaves three characters, and
    // the label now attached receives the stars, not the password.
    ui.keyPressed(eng::Key::Backspace);
    EXPECT_EQ(label->getComponent<eng::UILabel>()->text, "***");
}

}  // namespace
