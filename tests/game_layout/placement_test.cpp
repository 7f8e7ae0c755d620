// Buying, placing, moving and removing buildings on the grid, driven by pointer events and the
// move buttons of the real farm scene, and what a restart finds.
#include <cmath>
#include <optional>

#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "game/layout/mouse_down_hangrao.h"
#include "game/layout/set_oder.h"
#include "tests/game_layout/layout_fixture.h"

namespace layout_test {
namespace {

constexpr int kBakery = 4;    // objNha entry "lonuong"
constexpr int kHenhouse = 9;  // objNha entry of the coop
constexpr int kBench = 0;     // objTrangtri
constexpr int kOldTree = 10;  // the square under the old tree
const eng::Color kRed{1.0f, 0x17 / 255.0f, 0x17 / 255.0f, 1.0f};

eng::Color mainTint(const MoveObj& m) {
    return m.gameObject().child(0)->getComponent<eng::SpriteRenderer>()->color();
}

TEST_F(FarmScene, ABoughtFactoryIsPaidOnConfirmAndStandsOnItsSquareAfterARestart) {
    money = 1000;
    start();
    MoveObj* bakery = buy(hub->grid.objNha, kBakery);
    EXPECT_TRUE(bakery->demMove());
    EXPECT_TRUE(buttonShown("BtnRemove"));  // a new building may be dropped
    EXPECT_EQ(bakery->gameObject().parent(), hub->grid.tfNhamay.get());
    drag(at(*bakery), squareAt(3));
    run(0.5f);
    EXPECT_EQ(at(*bakery).x, squareAt(3).x);
    EXPECT_EQ(at(*bakery).y, squareAt(3).y);
    EXPECT_EQ(prefs->getCoin(), 1000);  // nothing taken before the confirm
    tick();
    EXPECT_EQ(prefs->getCoin(), 1000 - 450);
    EXPECT_FALSE(Until::flags(*world).checkInstanceObj);
    EXPECT_FALSE(bakery->demMove());
    EXPECT_FALSE(square(3)->isFree());
    EXPECT_EQ(prefs->getObjLuoi(3), 1);
    EXPECT_EQ(prefs->getTagObjLuoi(3), "lonuong");
    EXPECT_EQ(prefs->getIdObjLuoi(3), kBakery);
    EXPECT_EQ(prefs->getRotationLuoi(3), 1.0f);
    // First copy: its unlock level rises by 7 over its own; a copy counts for the factory ids.
    EXPECT_TRUE(prefs->getBuildingObj("lonuong", kBakery));
    EXPECT_EQ(prefs->getLevelUnlockObj("lonuong", kBakery), 1 + 7);  // the bakery asks for 1
    EXPECT_EQ(prefs->getIdNha("lonuong4"), 1);

    restart();
    MoveObj* again = standingOn(3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().tag, "lonuong");
    EXPECT_EQ(at(*again).x, squareAt(3).x);
    EXPECT_EQ(at(*again).y, squareAt(3).y);
    EXPECT_FALSE(square(3)->isFree());
    EXPECT_TRUE(square(4)->isFree());
    EXPECT_EQ(prefs->getCoin(), 550);
}

// The shop checks the balance when the building is picked; the confirm charges it later.
TEST_F(FarmScene, AConfirmAfterTheBalanceFellIsRefusedAndPlacesNothing) {
    money = 1000;
    start();
    MoveObj* bakery = buy(hub->grid.objNha, kBakery);
    drag(at(*bakery), squareAt(3));
    run(0.5f);
    api->_money = 449;  // one short of the bakery, as after a refresh on resume
    tick();
    // Said at the bakery, away from the middle of the screen.
    const std::optional<eng::Vec3> said = textAt("Not enough gold");
    ASSERT_TRUE(said.has_value());
    EXPECT_NEAR(said->x, at(*bakery).x, 0.01f);
    EXPECT_NEAR(said->y, at(*bakery).y, 0.01f);
    EXPECT_GT(std::abs(Until::centerCamera(*world).x - at(*bakery).x) +
                  std::abs(Until::centerCamera(*world).y - at(*bakery).y),
              1.0f);
    EXPECT_EQ(prefs->getCoin(), 449);
    EXPECT_TRUE(bakery->demMove());
    EXPECT_TRUE(Until::flags(*world).checkInstanceObj);
    EXPECT_EQ(prefs->getObjLuoi(3), 0);
    EXPECT_FALSE(prefs->getBuildingObj("lonuong", kBakery));

    api->_money = 450;  // exactly enough is enough
    tick();
    EXPECT_EQ(prefs->getCoin(), 0);
    EXPECT_FALSE(bakery->demMove());
    EXPECT_EQ(prefs->getObjLuoi(3), 1);
}

TEST_F(FarmScene, ADropOverAnObstacleTurnsRedAndGoesBackToTheSavedSquare) {
    money = 500;
    start();
    MoveObj* bench = buy(hub->grid.objTrangtri, kBench);
    drag(at(*bench), squareAt(2));
    tick();
    ASSERT_EQ(prefs->getObjLuoi(2), 1);

    longPress(at(*bench));
    ASSERT_TRUE(bench->demMove());
    drag(at(*bench), squareAt(kOldTree), false);
    run(0.1f);
    EXPECT_TRUE(bench->checkVacham());
    EXPECT_EQ(mainTint(*bench), kRed);
    release(squareAt(kOldTree));
    run(0.6f);
    EXPECT_EQ(at(*bench).x, squareAt(2).x);  // back on its square, still in move mode
    EXPECT_EQ(at(*bench).y, squareAt(2).y);
    EXPECT_TRUE(bench->demMove());
    EXPECT_EQ(mainTint(*bench), eng::Color{});
    EXPECT_FALSE(square(2)->isFree());
    EXPECT_TRUE(square(kOldTree)->isFree());
    tick();
    EXPECT_EQ(prefs->getObjLuoi(2), 1);
    EXPECT_EQ(prefs->getObjLuoi(kOldTree), 0);
}

TEST_F(FarmScene, ConfirmWithoutASquareSaysThereIsNoSpace) {
    money = 500;
    start();
    MoveObj* bench = buy(hub->grid.objTrangtri, kBench);
    tick();
    EXPECT_TRUE(bench->demMove());
    EXPECT_EQ(prefs->getCoin(), 500);
    EXPECT_TRUE(showsText("There is no space"));
}

TEST_F(FarmScene, ALongPressMovesAPlacedBuildingAndOnlyTheConfirmChangesTheSave) {
    money = 500;
    start();
    MoveObj* bench = buy(hub->grid.objTrangtri, kBench);
    drag(at(*bench), squareAt(1));
    tick();

    // A short press does not start move mode.
    press(at(*bench));
    run(0.3f);
    release(at(*bench));
    run(1.5f);
    EXPECT_FALSE(bench->demMove());
    EXPECT_FALSE(Until::flags(*world).moveObj);

    longPress(at(*bench));
    EXPECT_TRUE(bench->demMove());
    EXPECT_TRUE(Until::flags(*world).moveObj);
    EXPECT_EQ(bench->gameObject().getComponent<SetOder>()->checkMove, true);
    EXPECT_EQ(bench->transform().position().z, SetOder::kLiftedZ);
    drag(at(*bench), squareAt(5));
    run(0.5f);
    EXPECT_EQ(prefs->getObjLuoi(1), 1);  // not saved yet
    EXPECT_EQ(prefs->getObjLuoi(5), 0);
    rotate();
    rotate();
    tick();
    EXPECT_EQ(prefs->getObjLuoi(1), 0);
    EXPECT_EQ(prefs->getTagObjLuoi(1), "");
    EXPECT_EQ(prefs->getObjLuoi(5), 1);
    EXPECT_EQ(prefs->getRotationLuoi(5), 1.0f);  // mirrored twice
    EXPECT_TRUE(square(1)->isFree());
    EXPECT_FALSE(Until::flags(*world).moveObj);
    EXPECT_EQ(prefs->getCoin(), 500 - 60);  // a move costs nothing

    restart();
    EXPECT_EQ(standingOn(1), nullptr);
    ASSERT_NE(standingOn(5), nullptr);
}

TEST_F(FarmScene, RemoveFreesTheSquareAndAPlacedFactoryCannotBeRemoved) {
    money = 2000;
    start();
    MoveObj* bench = buy(hub->grid.objTrangtri, kBench);
    drag(at(*bench), squareAt(1));
    tick();
    MoveObj* bakery = buy(hub->grid.objNha, kBakery);
    drag(at(*bakery), squareAt(3));
    tick();

    // Bought and removed at once: no saved square changes and nothing is paid.
    const int coins = prefs->getCoin();
    MoveObj* second = buy(hub->grid.objTrangtri, kBench);
    drag(at(*second), squareAt(4));
    remove();
    run(0.1f);
    EXPECT_EQ(prefs->getObjLuoi(1), 1);
    EXPECT_EQ(prefs->getObjLuoi(3), 1);
    EXPECT_EQ(prefs->getObjLuoi(4), 0);
    EXPECT_TRUE(square(4)->isFree());
    EXPECT_EQ(prefs->getCoin(), coins);

    longPress(at(*bakery));
    ASSERT_TRUE(bakery->demMove());
    EXPECT_FALSE(buttonShown("BtnRemove"));
    EXPECT_TRUE(buttonShown("BtnRotate"));
    EXPECT_TRUE(buttonShown("BtnTick"));
    tick();  // no square found: stays in move mode
    drag(at(*bakery), squareAt(3));
    tick();

    longPress(at(*bench));
    EXPECT_TRUE(buttonShown("BtnRemove"));
    remove();
    run(0.1f);
    EXPECT_EQ(prefs->getObjLuoi(1), 0);
    EXPECT_TRUE(square(1)->isFree());
    restart();
    EXPECT_EQ(standingOn(1), nullptr);
    EXPECT_NE(standingOn(3), nullptr);
}

TEST_F(FarmScene, AMovedCoopTakesItsChickensAlong) {
    money = 1000;
    start();
    MoveObj* coop = buy(hub->grid.objNha, kHenhouse);
    drag(at(*coop), squareAt(2));
    tick();
    prefs->setValueGa(2, 3);
    const int laying = prefs->getTimeChuongGa(2);

    longPress(at(*coop));
    drag(at(*coop), squareAt(6));
    tick();
    EXPECT_EQ(prefs->getValueGa(6), 3);
    EXPECT_EQ(prefs->getTimeChuongGa(6), laying);
    EXPECT_EQ(prefs->getValueGa(2), 0);
    restart();
    ASSERT_NE(standingOn(6), nullptr);
    EXPECT_EQ(prefs->getValueGa(6), 3);
    EXPECT_EQ(api->data.chuongGaList.size(), 1u);
}

TEST_F(FarmScene, AFenceKeepsItsLookAndADecorationItsFacingAcrossARestart) {
    money = 500;
    start();
    MoveObj* fence = buy(hub->grid.objWall, 0);
    drag(at(*fence), squareAt(4));
    rotate();
    rotate();
    frame();
    EXPECT_EQ(fence->gameObject().getComponent<MouseDownHangrao>()->idchange, 2);
    rotate();  // three looks: back to the first
    rotate();
    tick();
    EXPECT_EQ(prefs->getRotationLuoi(4), 1.0f);
    MoveObj* bench = buy(hub->grid.objTrangtri, kBench);
    drag(at(*bench), squareAt(5));
    rotate();
    tick();
    EXPECT_EQ(prefs->getRotationLuoi(5), -1.0f);

    restart();
    ASSERT_NE(standingOn(4), nullptr);
    EXPECT_EQ(standingOn(4)->gameObject().getComponent<MouseDownHangrao>()->idchange, 1);
    EXPECT_EQ(standingOn(4)->localscale, 1.0f);
    EXPECT_EQ(standingOn(5)->transform().localScale.get().x, -1.0f);

    // The piece shows only the look it keeps, and that look turns red over an obstacle.
    MoveObj* piece = standingOn(4);
    const eng::GameObject* look = piece->gameObject().getComponent<MouseDownHangrao>()->obj.get();
    ASSERT_NE(look, nullptr);
    frame();
    EXPECT_EQ(piece->gameObject().childCount(), 1u);
    longPress(at(*piece));
    ASSERT_TRUE(piece->demMove());
    drag(at(*piece), squareAt(kOldTree), false);
    run(0.1f);
    EXPECT_TRUE(piece->checkVacham());
    EXPECT_EQ(look->find("Rail")->getComponent<eng::SpriteRenderer>()->color(), kRed);
}

TEST_F(FarmScene, AStoredFacingOfZeroRestoresUnmirroredAndAnUnknownEntryLeavesTheSquareShut) {
    test_support::AppServices::freshStore();
    PlayerPrefsController store;  // the keys as an older save left them
    store.saveObjLuoi("trangtri", kBench, 0.0f, 6);
    store.saveObjLuoi("trangtri", 99, 1.0f, 7);
    store.saveObjLuoi("kho", 0, 1.0f, 0);
    start();
    ASSERT_NE(standingOn(6), nullptr);
    EXPECT_EQ(standingOn(6)->transform().localScale.get().x, 1.0f);
    EXPECT_EQ(standingOn(7), nullptr);
    EXPECT_FALSE(square(7)->isFree());
    EXPECT_FALSE(square(0)->isFree());
}

}  // namespace
}  // namespace layout_test
