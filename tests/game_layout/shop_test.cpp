// The shop dialog of the farm scene, driven by taps on its buttons.
#include "engine/ui/ui_button.h"
#include "game/catalogue/obj_shop.h"
#include "game/core/levels/unlock_item.h"
#include "game/layout/shop_controller.h"
#include "game/layout/sort_obj_buidding.h"
#include "game/production/chuong_controller.h"
#include "game/production/nhamay_controll.h"
#include "game/production/pets_controll.h"
#include "game/production/sell_item_kho.h"
#include "tests/game_layout/layout_fixture.h"

namespace layout_test {
namespace {

// click() and object() split such a path at its first slash: the part before it is looked up by
// name in the world, the rest is found below that object.
constexpr const char* kShop = "ShopDialogs/DialogShop";

// Each helper looks its object up again on every call, so it still works after restart() has
// replaced the world; a pointer a test took before that does not.
struct Shop : FarmScene {
    ShopController* shop() const {
        return world->findByName("ShopDialogs")->find("DialogShop")->getComponent<ShopController>();
    }
    bool open() const { return shop()->gameObject().activeSelf(); }
    void openShop() {
        click("HUD/BtnShop");
        run(0.3f);
    }
    // Tab i shows the page that card(i, ...) names. click() taps the middle of a card's rectangle
    // without checking that it is in view, so the tab, and for the bakery the scrolled list, has
    // to come first.
    void tab(int i) { click(std::string(kShop) + "/Panel/Tab" + std::to_string(i)); }
    // The building list's forward arrow: the bakery, fifth, is past the list's first view.
    void listOn() { click(std::string(kShop) + "/Panel/Page0/Forward"); }
    std::string card(int page, const std::string& name) const {
        return std::string(kShop) + "/Panel/Page" + std::to_string(page) + "/Scroll/Content/" +
               name;
    }
    // The first object must exist, as it is used unchecked; click() asserts instead.
    eng::GameObject* object(const std::string& path) const {
        return world->findByName(path.substr(0, path.find('/')))
            ->find(path.substr(path.find('/') + 1));
    }
    // Counts what hangs under the factory and decoration containers, leaving out pens and fences.
    // A building still being placed counts too, while one being destroyed may still be listed as a
    // child and is skipped.
    int placedCount() const {
        int n = 0;
        for (eng::GameObject* c : {hub->grid.tfNhamay.get(), hub->grid.tfTrangtri.get()})
            for (std::size_t i = 0; i < c->childCount(); ++i) n += !c->child(i)->isDestroying();
        return n;
    }
};

// The level never rises in play, so an entry above level 1 would stay locked for good; and a
// building card must ask for the level its building keeps for itself once built.
TEST_F(Shop, EveryEntryOpensAtLevelOneAndEachBuildingCardAgreesWithItsBuilding) {
    start();
    openShop();
    std::vector<const UnlockItem*> entries;
    // Goes into inactive objects as well, so cards on closed tabs are collected along with the
    // visible ones.
    auto visit = [&](auto& self, const eng::GameObject& o) -> void {
        if (auto* u = o.getComponent<UnlockItem>()) entries.push_back(u);
        for (const auto& c : o.children()) self(self, *c);
    };
    for (const auto& r : world->roots()) visit(visit, *r);
    // Without this bound an empty walk would let the loop below pass with nothing checked.
    ASSERT_GT(entries.size(), 30u);  // shop cards and factory products
    int buildings = 0;
    for (const UnlockItem* u : entries) {
        const std::string who = u->gameObject().name + " " + u->tagobj;
        EXPECT_LE(u->levelUnlock, 1) << who;
        if (u->gameObject().activeInHierarchy()) {
            EXPECT_FALSE(u->locked()) << who;
        }
        if (!u->checkBuildingObj) continue;
        // A negative idnha turns into a huge number in the cast and fails here, before it can
        // index the list.
        ASSERT_LT(static_cast<std::size_t>(u->idnha), hub->grid.objNha.size()) << who;
        const ObjShop* entry = hub->grid.objNha[static_cast<std::size_t>(u->idnha)].get();
        ASSERT_TRUE(entry && entry->obj) << who;
        const eng::GameObject& building = *entry->obj;
        // -1 means that neither component was found, which keeps a real level of 0 apart from no
        // level at all.
        int own = -1;
        if (auto* f = building.getComponent<NhamayControll>()) own = f->levelUnlock;
        if (auto* pen = building.getComponent<ChuongController>()) own = pen->levelUnlock;
        if (own < 0) continue;  // the well keeps no level of its own
        ++buildings;
        EXPECT_EQ(building.tag, u->tagobj) << who;
        EXPECT_EQ(own, u->levelUnlock) << who;
    }
    // Counts the comparisons really made, so buildings skipped by the continue above cannot hollow
    // out the test.
    EXPECT_GE(buildings, 13) << "nine factories and four pens";
}

TEST_F(Shop, ABuildingGoesAheadWithExactlyItsPriceAndIsRefusedBelowIt) {
    money = 449;
    start();
    openShop();
    listOn();
    click(card(0, "Nha4"));
    EXPECT_TRUE(showsText("Not enough gold"));
    EXPECT_TRUE(open());
    EXPECT_FALSE(Until::flags(*world).checkInstanceObj);
    EXPECT_EQ(placedCount(), 0);

    // Written straight to the running account client: start() copies the fixture's money only
    // once, so changing that field here would have no effect.
    api->_money = 450;
    click(card(0, "Nha4"));
    run(0.6f);
    EXPECT_FALSE(open());
    EXPECT_FALSE(Until::flags(*world).showPanel);
    // Asserted because the next line follows objInstance, which is set only while a new building
    // waits for its place.
    ASSERT_TRUE(Until::flags(*world).checkInstanceObj);
    auto* bakery = hub->grid.objInstance->getComponent<MoveObj>();
    ASSERT_NE(bakery, nullptr);
    EXPECT_EQ(bakery->gameObject().tag, "lonuong");
    EXPECT_TRUE(bakery->demMove());
    EXPECT_EQ(bakery->coint, 450);
    EXPECT_EQ(prefs->getCoin(), 450);  // paid when the place is confirmed

    // The shop button refuses while it is being placed; a second purchase does nothing.
    click("HUD/BtnShop");
    EXPECT_FALSE(open());
    // The handler is called directly, since the closed dialog offers no card to tap. The one
    // building counted afterwards is the unconfirmed bakery itself.
    shop()->btnItemTrangtriClick(0);
    EXPECT_EQ(placedCount(), 1);
    drag(at(*bakery), squareAt(3));
    tick();
    EXPECT_EQ(prefs->getCoin(), 0);
}

TEST_F(Shop, ABuiltFactoryLocksItsButtonUntilSevenLevelsOnAndMovesToTheEnd) {
    money = 5000;
    start();
    openShop();
    listOn();
    click(card(0, "Nha4"));
    run(0.6f);
    drag(at(*hub->grid.objInstance->getComponent<MoveObj>()), squareAt(3));
    tick();
    openShop();
    auto* bakery = object(card(0, "Nha4"))->getComponent<UnlockItem>();
    EXPECT_EQ(bakery->levelUnlock, 1 + 7);  // its own level, then seven more
    EXPECT_TRUE(bakery->locked());
    EXPECT_FALSE(object(card(0, "Nha4"))->getComponent<eng::UIButton>()->interactable);
    EXPECT_TRUE(object(card(0, "Nha4") + "/Lock")->activeSelf());
    EXPECT_EQ(object(card(0, "Nha4") + "/Lock/Caption")->getComponent<eng::UILabel>()->text,
              "Unlock Level 8");
    // Every other entry asks for level 1 and keeps its order; the bakery now comes last.
    auto x = [&](const char* name) {
        return object(card(0, name))->getComponent<eng::UIRect>()->anchoredPosition.x;
    };
    EXPECT_LT(x("Nha0"), x("Nha1"));
    // The bakery stood between these two, so this pair checks that its neighbours keep their order
    // once it has left.
    EXPECT_LT(x("Nha3"), x("Nha5"));
    EXPECT_LT(x("Nha10"), x("Nha11"));
    EXPECT_LT(x("Nha11"), x("Nha12"));
    EXPECT_LT(x("Nha13"), x("Nha4"));

    // The level is changed behind the shop's back, so the test leaves the page and returns before
    // reading the card. Level 7 against 8 stays locked; reaching 8 exactly unlocks.
    prefs->setLevel(7);
    tab(1);
    tab(0);
    EXPECT_TRUE(bakery->locked());  // one level short
    prefs->setLevel(8);
    tab(1);
    tab(0);
    EXPECT_FALSE(bakery->locked());
    EXPECT_TRUE(object(card(0, "Nha4"))->getComponent<eng::UIButton>()->interactable);
}

// 1300 coins cover both pets exactly: 1300 - 800 = 500 after the poodle, then 500 - 500 = 0 after
// the Berger.
TEST_F(Shop, APetIsPaidOnceShownAtItsSpotAndBackAfterARestart) {
    money = 1300;
    start();
    openShop();
    tab(1);
    click(card(1, "Pet1"));  // the poodle, 800
    run(0.6f);
    EXPECT_FALSE(open());
    EXPECT_EQ(prefs->getCoin(), 500);
    EXPECT_TRUE(prefs->getBuyPets(1));
    EXPECT_EQ(prefs->getPets(), 1);
    eng::GameObject* spot = hub->grid.objPosPes.get();
    ASSERT_EQ(spot->childCount(), 1u);
    // Just bought: its timer starts now.
    EXPECT_EQ(prefs->getTimeStarPets(1), Until::timeNow());
    EXPECT_EQ(spot->child(0)->getComponent<PetsControll>()->trangthai, "phattrien");

    openShop();
    tab(1);
    EXPECT_FALSE(object(card(1, "Pet1") + "/Price")->activeSelf());  // owned, on the map
    click(card(1, "Pet0"));                                          // the Berger, 500
    run(0.6f);
    EXPECT_EQ(prefs->getCoin(), 0);
    openShop();
    tab(1);
    EXPECT_TRUE(object(card(1, "Pet1") + "/Owned")->activeSelf());  // owned, not on the map
    // With the balance already at 0, an unchanged balance alone would not tell a free showing from
    // a refused one; getPets() returning to 1 does.
    click(card(1, "Pet1"));  // shown again for nothing, replacing the Berger
    run(0.6f);
    EXPECT_EQ(prefs->getCoin(), 0);
    EXPECT_EQ(prefs->getPets(), 1);
    int live = 0;
    // The replaced pet may still be a child while it is being destroyed, so only the others are
    // counted.
    for (std::size_t i = 0; i < spot->childCount(); ++i) live += !spot->child(i)->isDestroying();
    EXPECT_EQ(live, 1);

    restart();
    // The old spot went away with the old world, so it is taken again from the new hub.
    spot = hub->grid.objPosPes.get();
    ASSERT_EQ(spot->childCount(), 1u);
    EXPECT_EQ(spot->child(0)->name, "Pet1");
}

TEST_F(Shop, AnItemOpensTheBuyPopupOverItsButton) {
    money = 100;
    start();
    openShop();
    tab(4);
    EXPECT_EQ(shop()->itemButton(80), object(card(4, "Item80")));
    // 80 is an item id, not a position: its button is the third child of its parent.
    EXPECT_EQ(shop()->itemButton(80)->parent()->child(2), shop()->itemButton(80));
    eng::Camera::of(*world).orthographicSize = 4.0f;
    click(card(4, "Item80"));
    ASSERT_TRUE(shop()->objShowBuyItem);
    auto* popup = shop()->objShowBuyItem->getComponent<SellItemKho>();
    EXPECT_TRUE(popup->buyItem);
    EXPECT_EQ(popup->idvp, 80);
    EXPECT_EQ(popup->giavp, 0) << "the game keeps no stock: an item costs nothing";
    EXPECT_EQ(popup->txtCoin->text, "0");
    EXPECT_EQ(popup->txtBtn->text, "Buy");
    EXPECT_FLOAT_EQ(shop()->objShowBuyItem->transform().localScale.get().x, 1.5f);

    tab(2);  // another tab closes it
    frame();
    EXPECT_FALSE(shop()->objShowBuyItem);
    tab(4);
    api->_money = 0;
    click(card(4, "Item80"));
    ASSERT_TRUE(shop()->objShowBuyItem) << "opens with no coins too";
    // Fetched again because the earlier popup was closed by the tab change and its pointer is no
    // longer valid.
    popup = shop()->objShowBuyItem->getComponent<SellItemKho>();
    popup->btnCongClick();
    popup->btnCellClick();
    EXPECT_EQ(api->_money, 0);
}

}  // namespace
}  // namespace layout_test
