// Buying the map areas around the farm and clearing their debris with the matching tool.
#include "engine/render/sprite_renderer.h"
#include "game/land/hub_clearing_tools.h"
#include "game/world/lockmap_controll.h"
#include "game/world/mouse_down_lockmap.h"
#include "game/world/mouse_down_rac.h"
#include "tests/game_land/farm_land_fixture.h"

namespace world_test {
namespace {

using land_test::FarmLand;

constexpr const char* kBuyYes = "MapDialogs/DialogBuyMap/Panel/BtnYes";
constexpr const char* kClearYes = "LandDialogs/DialogVatpham/Panel/BtnYes";

struct Map : FarmLand {
    MouseDownLockmap* area(int i) const {
        return world->findByName("Map")
            ->find("Area" + std::to_string(i))
            ->getComponent<MouseDownLockmap>();
    }
    eng::GameObject* dialogBuy() const {
        return world->findByName("MapDialogs")->find("DialogBuyMap");
    }
    MouseDownRac* piece(int areaId, int k) const {
        eng::GameObject* a = &area(areaId)->gameObject();
        if (k >= static_cast<int>(a->childCount())) return nullptr;
        eng::GameObject* p = a->child(static_cast<std::size_t>(k));
        return p->isDestroying() ? nullptr : p->getComponent<MouseDownRac>();
    }
    MouseDownRac* pieceNamed(int areaId, const std::string& name) const {
        eng::GameObject* a = &area(areaId)->gameObject();
        for (std::size_t k = 0; k < a->childCount(); ++k)
            if (a->child(k)->name == name && !a->child(k)->isDestroying())
                return a->child(k)->getComponent<MouseDownRac>();
        return nullptr;
    }
    // A spot of the area with no debris on it.
    eng::Vec3 emptySpotOf(int areaId) const {
        eng::Vec3 p = area(areaId)->transform().position();
        return {p.x + 0.2f, p.y - 0.75f, 0};
    }
    eng::Vec3 at(const eng::Component& c) const {
        eng::Vec3 p = c.transform().position();
        return {p.x, p.y, 0};
    }
};

TEST_F(Map, AnAreaIsBoughtAtItsLevelForItsPriceAndItsDebrisAnswersThen) {
    const int price = 1500;
    money = price;
    start();
    MouseDownLockmap* a = area(0);
    ASSERT_EQ(a->coin, price);
    ASSERT_EQ(a->level, 1);
    MouseDownRac* stone = pieceNamed(0, "sto 1");
    tapWorld(at(*stone));  // locked: the tap goes to the area
    EXPECT_EQ(hub->map.mouseDownRac.get(), nullptr);
    ASSERT_TRUE(dialogBuy()->activeSelf());
    EXPECT_TRUE(showsText("1500"));
    EXPECT_TRUE(showsText("1"));  // the level needed, as the dialog's second number

    click(kBuyYes);
    EXPECT_EQ(prefs->getCoin(), 0);
    EXPECT_TRUE(prefs->getLockmap(0));  // stored with the charge
    run(1.2f);
    tapWorld(at(*stone));
    EXPECT_EQ(hub->map.mouseDownRac.get(), stone);

    restart();
    EXPECT_EQ(prefs->getCoin(), 0);
    tapWorld(emptySpotOf(0));
    EXPECT_FALSE(dialogBuy()->activeSelf());  // bought for good
}

struct BuyRefusal {
    const char* name;
    int areaId;
    int coins;
    const char* text;
    bool dialogShown;
    int areaLevel;  // set on the area first; 0 keeps the content's
};
void PrintTo(const BuyRefusal& c, std::ostream* os) {
    *os << c.name;
}

class MapRefusal : public Map, public ::testing::WithParamInterface<BuyRefusal> {};

TEST_P(MapRefusal, SaysWhyAndChargesNothing) {
    money = GetParam().coins;
    start();
    if (GetParam().areaLevel) area(GetParam().areaId)->level = GetParam().areaLevel;
    tapWorld(emptySpotOf(GetParam().areaId));
    if (dialogBuy()->activeSelf()) click(kBuyYes);
    EXPECT_TRUE(showsText(GetParam().text));
    EXPECT_EQ(dialogBuy()->activeSelf(), GetParam().dialogShown);
    EXPECT_EQ(prefs->getCoin(), GetParam().coins);
    EXPECT_FALSE(prefs->getLockmap(GetParam().areaId));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapRefusal,
    ::testing::Values(BuyRefusal{"TooFewCoins", 0, 1499, "Not enough gold", true, 0},
                      BuyRefusal{"TooLowALevel", 2, 100000, "Unlock level 3", false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The level never rises in play: an area above level 1 would stay locked for good.
TEST_F(Map, EveryAreaOpensAtLevelOne) {
    start();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(area(i)->level, 1) << "area " << i;
}

// A sign shows its price; its level lock only while the player's level is below the area's.
TEST_F(Map, ASignShowsItsLevelLockOnlyAboveThePlayersLevel) {
    start();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(area(i)->objLevelLock->activeSelf()) << "area " << i;
    MouseDownLockmap* a = area(2);
    a->level = 3;
    a->loadBoxClick();
    EXPECT_TRUE(a->objLevelLock->activeSelf());
    EXPECT_EQ(a->txtLevel->text, "Level 3");
    prefs->setLevel(3);
    a->loadBoxClick();
    EXPECT_FALSE(a->objLevelLock->activeSelf());
}

TEST_F(Map, APieceClearedForOneCoinNeverComesBack) {
    money = 5;
    start();
    prefs->setLockmap(0);
    restart();
    MouseDownRac* stone = pieceNamed(0, "sto 1");
    const int number = stone->idrac;
    const std::string after = piece(0, number + 1)->gameObject().name;

    tapWorld(at(*stone));
    ASSERT_EQ(hub->map.mouseDownRac.get(), stone);
    // The bubble over the piece holds the tool it needs; a tap on it asks to clear.
    eng::GameObject* bubble = hub->timerPanel.dialogTime.get();
    ASSERT_NE(bubble, nullptr);
    eng::GameObject* handle = bubble->find("Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->find("Picture")->getComponent<eng::SpriteRenderer>()->sprite(),
              hub->clearingTools.toolPicture(MouseDownRac::toolFor("sto 1")));
    const eng::Vec3 h = handle->transform().position();
    press({h.x, h.y, 0});
    release({h.x, h.y, 0});
    ASSERT_TRUE(dialogOpen(HubClearingTools::kBuyToolDialog));
    click(kClearYes);
    EXPECT_EQ(prefs->getCoin(), 4);
    EXPECT_TRUE(prefs->getXoarac(0, number));
    click(kClearYes);  // again: nothing is selected any more
    EXPECT_EQ(prefs->getCoin(), 4);
    run(2.0f);
    EXPECT_EQ(pieceNamed(0, "sto 1"), nullptr);

    restart();
    EXPECT_NE(pieceNamed(0, "sto 1"), nullptr);  // until the area has numbered its pieces
    run(0.6f);
    EXPECT_EQ(pieceNamed(0, "sto 1"), nullptr);
    MouseDownRac* next = pieceNamed(0, after);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->idrac, number + 1);  // numbers are kept across starts
}

TEST_F(Map, ClearingWithNoCoinsIsRefused) {
    start();
    prefs->setLockmap(0);
    restart();
    tapWorld(at(*pieceNamed(0, "co1 1")));
    hub->clearingTools.showDialogBuyVatpham(0);
    frame();
    click(kClearYes);
    EXPECT_TRUE(showsText("Not enough diamod"));
    EXPECT_TRUE(dialogOpen(HubClearingTools::kBuyToolDialog));
    EXPECT_FALSE(prefs->getXoarac(0, pieceNamed(0, "co1 1")->idrac));
}

TEST(DebrisTool, ComesFromTheNamesFirstLetters) {
    const std::pair<const char*, int> cases[] = {{"nam 1", 0}, {"ho 2", 0},  {"sto 1", 1},
                                                 {"Cay 3", 2}, {"co1 1", 3}, {"co2 4", 3},
                                                 {"hoa 1", 0}, {"cop", 0}};
    for (auto [name, tool] : cases) EXPECT_EQ(MouseDownRac::toolFor(name), tool) << name;
}

TEST_F(Map, OnlyTheMatchingDraggedToolSelectsAPiece) {
    start();
    prefs->setLockmap(0);
    restart();
    MouseDownRac* tree = pieceNamed(0, "Cay 1");
    const eng::Vec3 p = at(*tree);
    lookAt(p);
    // A hammer (stones) dragged across the tree changes nothing.
    eng::GameObject* hammer = hub->clearingTools._sinhVatpham(1, p);
    press(p);
    drag(p + eng::Vec3{0.05f, 0, 0}, p, false);
    EXPECT_EQ(hub->map.mouseDownRac.get(), nullptr);
    EXPECT_FALSE(dialogOpen(HubClearingTools::kBuyToolDialog));
    release(p);
    (void)hammer;
    run(MouseDownRac::kToolDebounce + 0.1f);
    // The axe selects it and asks to clear it.
    hub->clearingTools._sinhVatpham(2, p);
    press(p);
    drag(p + eng::Vec3{0.05f, 0, 0}, p, false);
    EXPECT_EQ(hub->map.mouseDownRac.get(), tree);
    EXPECT_TRUE(dialogOpen(HubClearingTools::kBuyToolDialog));
}

}  // namespace
}  // namespace world_test
