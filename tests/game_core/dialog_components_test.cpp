// The components that open, close and bounce: driven by pointer events through the input
// router, as a finger would.
#include "engine/physics/box_collider2d.h"
#include "engine/ui/canvas.h"
#include "game/core/dialogs/check_cac_bien.h"
#include "game/core/dialogs/dialog_controll.h"
#include "game/core/dialogs/mouse_down_close_dialog.h"
#include "game/core/dialogs/mouse_down_obj_open_dialog.h"
#include "game/core/dialogs/mouse_down_scale.h"
#include "hub_fixture.h"

namespace hub_test {
namespace {

// Helpers for tests that tap world objects or read the hub's floating text. A test calls makeHub()
// first, since the text template is stored in the hub.
struct ComponentsTest : HubWorld {
    // A tappable world object: a 1x1 box at p.
    template <class T>
    T* worldObject(const std::string& name, eng::Vec3 p, eng::Vec3 scale = {1, 1, 1}) {
        eng::GameObject* o = world.createObject(name);
        o->transform().localPosition = p;
        o->transform().localScale = scale;
        o->addComponent<eng::BoxCollider2D>();
        return o->addComponent<T>();
    }
    // The floating text template: root, canvas, label.
    void giveHubTextTemplate() {
        // The tree is built from the leaf up, because each adoption moves the child into its
        // parent and leaves the local pointer empty. floatingText() relies on this shape, with the
        // label as first child of the first child.
        auto root = std::make_unique<eng::GameObject>("objText");
        auto canvas = std::make_unique<eng::GameObject>("Canvas");
        canvas->addComponent<eng::Canvas>()->renderMode = "world";
        auto label = std::make_unique<eng::GameObject>("Text");
        label->addComponent<eng::UILabel>();
        canvas->adoptChildForCopy(std::move(label));
        root->adoptChildForCopy(std::move(canvas));
        hub->feedback.objText = world.addTemplate("objText", std::move(root));
    }
    std::string floatingText() const {
        eng::GameObject* text = world.findByName("objText");
        // An empty string means that no text has been spawned yet, so a test can compare the
        // result without checking for null.
        if (!text || !text->child(0) || !text->child(0)->child(0)) return "";
        return text->child(0)->child(0)->getComponent<eng::UILabel>()->text;
    }
};

TEST_F(ComponentsTest, HudButtonRefusesWhileAnObjectIsBeingPlaced) {
    makeHub();
    giveHubTextTemplate();
    auto* button = world.createObject("BtnShop")->addComponent<DialogControll>();
    button->dialog = dialog(13);
    frame();
    // While this flag is set the button must only float a message: no dialog opens and showPanel
    // stays clear. Clearing it lets the same button work again.
    Until::flags(world).checkInstanceObj = true;
    button->enableDialog();
    frame();
    EXPECT_EQ(floatingText(), "Unfinished set");
    EXPECT_FALSE(dialog(13)->activeSelf());
    EXPECT_FALSE(Until::flags(world).showPanel);

    Until::flags(world).checkInstanceObj = false;
    button->enableDialog();
    EXPECT_TRUE(dialog(13)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    EXPECT_TRUE(camera->checkCamFollow);
    EXPECT_TRUE(buttonsHidden());
    button->closeDialog();
    // Closing is not immediate. The dialog and showPanel are checked after 0.55 seconds, when the
    // closing has finished.
    run(0.55f);
    EXPECT_FALSE(dialog(13)->activeSelf());
    EXPECT_FALSE(Until::flags(world).showPanel);
}

TEST_F(ComponentsTest, BackdropIgnoresPressesWhileAChildDialogIsOpen) {
    makeHub();
    auto* backdrop = worldObject<MouseDownCloseDialog>("Backdrop", {0, 0, 0});
    // The backdrop closes the dialog it sits in, so it has to be a child of dialog 3 before it is
    // pressed.
    backdrop->gameObject().setParent(dialog(3));
    backdrop->checkShowPanel = false;
    frame();
    hub->dialogs._showDialog(3, 0);
    Until::flags(world).checkShowDialogChild = true;
    tapAt({0, 0, 0});
    // Longer than the 0.55 seconds a close needs, so a dialog still open here means the tap was
    // ignored and not that the closing is still under way.
    run(0.6f);
    EXPECT_TRUE(dialog(3)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);

    Until::flags(world).checkShowDialogChild = false;
    // A press without a release is enough to close.
    push(eng::PointerPressed{screenOf({0, 0, 0})});
    frame();
    run(0.55f);
    EXPECT_FALSE(dialog(3)->activeSelf());  // the enclosing dialog of the hub closed
    EXPECT_FALSE(Until::flags(world).showPanel);
}

TEST_F(ComponentsTest, AddSlotChildDialogClearsTheChildFlagWhenClosed) {
    makeHub();
    auto* close = world.createObject("BtnClose", dialog(6))->addComponent<MouseDownCloseDialog>();
    close->dialogMoosx = true;
    // With checkShowPanel set, showPanel stays true after the close, because the dialog underneath
    // is still open. The backdrop test above has it false and sees the flag cleared.
    close->checkShowPanel = true;
    frame();
    hub->dialogs._showDialog(6);
    Until::flags(world).checkShowDialogChild = true;
    close->btnCloseClick();
    // The child flag drops at the click itself, while the dialog needs its closing time before it
    // is hidden.
    EXPECT_FALSE(Until::flags(world).checkShowDialogChild);
    run(0.55f);
    EXPECT_FALSE(dialog(6)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
}

TEST_F(ComponentsTest, TappedObjectOpensItsDialogButADragDoesNot) {
    makeHub();
    auto* board = worldObject<MouseDownObjOpenDialog>("Board", {2, 1, 0});
    board->idDialog = 7;
    frame();
    // A drag: the finger moves half a world unit before it lifts.
    push(eng::PointerPressed{screenOf({2, 1, 0})});
    frame();
    push(eng::PointerMoved{screenOf({2.5f, 1, 0})});
    push(eng::PointerReleased{screenOf({2.5f, 1, 0})});
    frame();
    EXPECT_FALSE(dialog(7)->activeSelf());
    tapAt({2, 1, 0});
    EXPECT_TRUE(dialog(7)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    // An accepted tap leaves a time above zero in mouseTime. The test with an open dialog below
    // relies on the opposite, a value still at zero.
    EXPECT_GT(board->mouseTime, 0.0f);
}

TEST_F(ComponentsTest, BounceKeepsAMirroredObjectMirrored) {
    makeHub();
    auto* cow = worldObject<MouseDownScale>("Cow", {-2, 0, 0}, {-1, 1, 1});
    frame();
    tapAt({-2, 0, 0});
    run(0.05f);
    // The bounce enlarges by 5 percent and keeps the sign: x goes from -1 to -1.05 while y goes
    // from 1 to 1.05. Losing the sign would flip the cow for the length of the bounce.
    EXPECT_FLOAT_EQ(cow->transform().localScale.get().x, -1.05f);
    EXPECT_FLOAT_EQ(cow->transform().localScale.get().y, 1.05f);
    run(0.25f);
    EXPECT_FLOAT_EQ(cow->transform().localScale.get().x, -1.0f);
    EXPECT_FLOAT_EQ(cow->transform().localScale.get().y, 1.0f);
    EXPECT_EQ(cow->scale, -1.0f);
}

TEST_F(ComponentsTest, LevelUpObjectPaysAThousandOnEveryTap) {
    makeHub();
    auto* sign = worldObject<MouseDownScale>("mouseDown levelup", {1, -1, 0});
    frame();
    // Kept for comparison, since the taps must pay coins and leave the level as it was.
    const int level = prefs->getLevel();
    for (int tap = 1; tap <= 2; ++tap) {
        tapAt({1, -1, 0});
        // Lets the bounce end before the next tap, so each tap starts from scale 1 and the final
        // scale check holds. The coins read 1000 after the first tap and 2000 after the second.
        run(0.3f);
        EXPECT_EQ(prefs->getCoin(), 1000 * tap);
        EXPECT_EQ(hub->hud.arTxtUi[1]->text, std::to_string(1000 * tap));
    }
    EXPECT_EQ(prefs->getLevel(), level);
    EXPECT_EQ(sign->transform().localScale.get().x, 1.0f);
}

TEST_F(ComponentsTest, WorldObjectsIgnoreTapsWhileADialogIsOpen) {
    makeHub();
    auto* sign = worldObject<MouseDownScale>("mouseDown levelup", {1, -1, 0});
    frame();
    hub->dialogs._showDialog(4);
    tapAt({1, -1, 0});
    EXPECT_EQ(prefs->getCoin(), 0);
    // Still zero, so the tap was dropped before the object took any note of it, and not merely
    // left unpaid.
    EXPECT_EQ(sign->mouseTime, 0.0f);
}

TEST_F(ComponentsTest, CheckCacBienMirrorsTheFlags) {
    makeHub();
    auto* check = world.createObject("Check")->addComponent<CheckCacBien>();
    frame();
    // The values change only after the component's first frame, so what it shows at the end must
    // have been copied again in the second. Opening the dialog accounts for showPanel and the
    // camera flag, and moveObj for checkDichuyen.
    hub->dialogs._showDialog(4);
    Until::flags(world).moveObj = true;
    frame();
    EXPECT_TRUE(check->checkShowPanel);
    EXPECT_TRUE(check->checkDichuyen);
    EXPECT_TRUE(check->checkCamFollow);
}

}  // namespace
}  // namespace hub_test
