// Opening and closing dialogs through the hub.
#include "engine/services/log.h"
#include "hub_fixture.h"

namespace hub_test {
namespace {

using DialogsTest = HubWorld;

TEST_F(DialogsTest, ShowDialogLocksTheWorldAndSlidesButtonsAway) {
    makeHub();
    frame();
    hub->dialogs._showDialog(4);
    EXPECT_TRUE(dialog(4)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    EXPECT_TRUE(camera->checkCamFollow);
    EXPECT_TRUE(buttonsHidden());
}

// An entry the scene lacks: past the end, negative, or a dialog that was destroyed. Nothing
// opens and the world stays as it was, for both forms of the call.
TEST_F(DialogsTest, ShowingAMissingDialogLogsAndLocksNothing) {
    makeHub();
    world.destroy(dialog(4));
    frame();
    eng::LogCapture log;
    for (int id : {kDialogs, -1, 4}) {
        hub->dialogs._showDialog(id);
        hub->dialogs._showDialog(id, 1);
        EXPECT_TRUE(log.contains("Error: no dialog " + std::to_string(id) + " to show")) << id;
    }
    EXPECT_FALSE(Until::flags(world).showPanel);
    EXPECT_FALSE(camera->checkCamFollow);
    EXPECT_FALSE(buttonsHidden());
    EXPECT_EQ(hub->dialogs.idPanelCu, 0);
}

TEST_F(DialogsTest, FactoryDialogShowsOnlyTheLastFactorysPanel) {
    makeHub();
    eng::GameObject* panels = world.createObject("Panels", dialog(3));
    // As in the content: the panel of idPanelCu (0) shown, the others hidden.
    for (int i = 0; i < 4; ++i)
        world.createObject("Factory " + std::to_string(i), panels)->setActive(i == 0);
    frame();
    hub->dialogs._showDialog(3, 1);
    hub->dialogs._showDialog(3, 2);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(panels->child(i)->activeSelf(), i == 2) << "panel " << i;
    EXPECT_EQ(hub->dialogs.idPanelCu, 2);
}

TEST_F(DialogsTest, AnimatedCloseEndsHalfASecondLater) {
    makeHub();
    frame();
    hub->dialogs._showDialog(5);
    hub->startSequence(hub->dialogs.delayCloseDialog(dialog(5), true));
    EXPECT_EQ(dialog(5)->getComponent<eng::Animator>()->isTriggerSet("close"), true);
    EXPECT_FALSE(camera->checkCamFollow);
    run(0.45f);
    EXPECT_TRUE(dialog(5)->activeSelf());
    run(0.1f);
    EXPECT_FALSE(dialog(5)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);  // the caller's value: another dialog stays open
    EXPECT_FALSE(buttonsHidden());
}

TEST_F(DialogsTest, PendingCloseStillHidesAReopenedDialog) {
    makeHub();
    frame();
    hub->dialogs._showDialog(16);
    hub->startSequence(hub->dialogs.delayCloseDialog(dialog(16), false));
    run(0.2f);
    hub->dialogs._showDialog(16);
    EXPECT_TRUE(Until::flags(world).showPanel);
    run(0.35f);
    EXPECT_FALSE(dialog(16)->activeSelf());
    EXPECT_FALSE(Until::flags(world).showPanel);
    EXPECT_FALSE(buttonsHidden());
}

TEST_F(DialogsTest, CloseAllHidesDialogsAndLeavesTheFlags) {
    makeHub();
    frame();
    hub->dialogs._showDialog(2);
    hub->dialogs._showDialog(17);
    hub->dialogs.closeAllDialog();
    for (int i = 0; i < kDialogs; ++i) EXPECT_FALSE(dialog(i)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    EXPECT_TRUE(camera->checkCamFollow);
    EXPECT_TRUE(buttonsHidden());
}

}  // namespace
}  // namespace hub_test
