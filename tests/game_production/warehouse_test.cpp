// The warehouse in the farm scene: its building, its dialog with three empty tabs, the list
// sizing, and the item popup in sell and buy mode.
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/production/item_kho.h"
#include "game/production/kho_controller.h"
#include "game/production/sell_item_kho.h"
#include "gameplay_fixture.h"

namespace hub_test {
namespace {

// The warehouse dialog's index in the hub's dialog list.
constexpr int kWarehouseDialog = 7;
constexpr const char* kPanel = "WarehouseDialogs/DialogKho/Panel";

struct WarehouseTest : GamePlayScene {
    eng::GameObject* warehouse() const { return dialog(kWarehouseDialog); }
    KhoController& kho() const { return *warehouse()->getComponent<KhoController>(); }
    // Gives the message only while its box can be seen and an empty string otherwise, so one
    // comparison checks both the text and that it is shown. A closed dialog also gives the empty
    // string, since the whole parent chain must be active.
    std::string emptyMessage() const {
        eng::GameObject* box = at(std::string(kPanel) + "/NoVp");
        return box->activeInHierarchy() ? box->getComponentInChildren<eng::UILabel>()->text : "";
    }
    const std::string& tabSprite(int i) const { return kho().spTab[i]->sprite.name; }

    // Opens the dialog by its HUD button and waits 0.4 s before anything inside it is pressed or
    // read.
    void open() {
        press("HUD/BtnKho");
        run(0.4f);
    }
    // A tile of the list for item id, and its popup opened.
    SellItemKho& openPopup(int id, bool left = false) {
        // The tabs hold no goods of their own, so a tile is copied from the list's template
        // straight into its content. Its item id and side are set before the click, which opens
        // the popup for that tile.
        eng::GameObject* tile = world.spawn(*kho().item, &kho().contentKho->gameObject());
        tile->getComponent<ItemKho>()->idItemkho = id;
        tile->getComponent<ItemKho>()->checkLeft = left;
        kho().btnItemKhoClick(tile);
        frame();
        // The reference is good only while the popup exists. A test that closes the popup keeps an
        // eng::Ref to it and checks that instead.
        return *kho().info->getComponent<SellItemKho>();
    }
};

TEST_F(WarehouseTest, TheBuildingOpensTheDialogAndBouncesWhenGoodsArrive) {
    eng::GameObject* building = world.findByName("Warehouse");
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->tag, "nhakho");
    auto* anim = building->getComponent<eng::Animator>();
    // The hub must hold this building's own animator, or playAnimNhakho below would move something
    // else.
    ASSERT_EQ(hub->warehouse.animNhakho.get(), anim);
    run(1.2f);  // the night overlay is gone
    tapAt(building->transform().position() + eng::Vec3{0, 0.8f, 0});
    EXPECT_TRUE(warehouse()->activeInHierarchy());

    hub->warehouse.playAnimNhakho();
    frame();
    EXPECT_EQ(anim->currentState(), "bounce");
    // Nothing stops the bounce from outside; it has to fall back to idle by itself within half a
    // second.
    run(0.5f);
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(WarehouseTest, EveryTabIsEmptyWithItsMessage) {
    struct Case {
        const char* lang;
        int tab;
        const char* message;
    };
    for (Case c :
         {Case{"en", 0, "No product"}, Case{"en", 1, "No material"}, Case{"en", 2, "No product"},
          Case{"vi", 1, "Không có sản phẩm"}, Case{"vi", 0, "Không có sản phẩm"}}) {
        SCOPED_TRACE(std::string(c.lang) + std::to_string(c.tab));
        // The language is set before the dialog opens, so that the tab loaded on opening already
        // takes its message in it. In English the middle tab has a wording of its own, while in
        // Vietnamese tabs 0 and 1 share one.
        eng::setLanguageOverride(c.lang);
        open();
        // Opening selects tab 0 whatever was left selected. The second round leaves the dialog on
        // tab 1 and the third on tab 2, and the rounds after them still begin here.
        EXPECT_EQ(kho().idTabOdl, 0);
        EXPECT_EQ(tabSprite(0), kho().spTabOn.name);
        EXPECT_EQ(tabSprite(1), kho().spTabOff.name);
        // Tab 0 is already selected by opening, so only the other tabs are pressed.
        if (c.tab != 0) press(std::string(kPanel) + "/Tab" + std::to_string(c.tab));
        EXPECT_EQ(kho().idTabOdl, c.tab);
        EXPECT_EQ(tabSprite(c.tab), kho().spTabOn.name);
        EXPECT_EQ(emptyMessage(), c.message);
        EXPECT_EQ(kho().coutItem, 0);
        EXPECT_EQ(kho().contentKho->gameObject().childCount(), 0u);
        press(std::string(kPanel) + "/BtnClose");
        // The dialog needs time to close. The next round can only test opening afresh if the
        // dialog is inactive and showPanel is cleared by then.
        run(0.6f);
        EXPECT_FALSE(warehouse()->activeInHierarchy());
        EXPECT_FALSE(Until::flags(world).showPanel);
    }
}

// Three rows of five fit into the base height of 335, and each further row adds 107. Sixteen tiles
// need a fourth row, 335 + 107 = 442, and sixty need twelve rows, 335 + 9 * 107 = 1298. Above
// sixty the height falls back to 335.
TEST_F(WarehouseTest, TheListGrowsByRowsOfFiveUpToSixtyTiles) {
    open();
    for (auto [tiles, height] :
         {std::pair{0, 335.0f}, {15, 335.0f}, {16, 442.0f}, {60, 1298.0f}, {61, 335.0f}}) {
        kho().coutItem = tiles;
        kho().sizeList();
        eng::UIRect& content = *kho().contentKho.get();
        EXPECT_FLOAT_EQ(content.size().x, 455) << tiles;
        EXPECT_FLOAT_EQ(content.size().y, height) << tiles;
        // The pivot is at the middle of the top edge, so a taller list grows downwards and its
        // first row stays in place.
        EXPECT_EQ(content.pivot, (eng::Vec2{0.5f, 1.0f}));
    }
}

TEST_F(WarehouseTest, SellingPaysOneUnitPriceAndPlusDoesNothing) {
    open();
    api->_money = 100;
    const int wheat = 1;
    const int price = hub->feedback.dataNongSan->data[wheat].giaban;
    SellItemKho& popup = openPopup(wheat);
    // Taken before the sale, because this reference turns empty once the popup is destroyed.
    eng::Ref<eng::GameObject> shown = kho().info;
    EXPECT_FALSE(popup.buyItem);
    EXPECT_EQ(popup.txtName->text, "Wheat");
    EXPECT_EQ(popup.txtBtn->text, "Sell");
    EXPECT_EQ(popup.txtCoin->text, std::to_string(price));
    EXPECT_EQ(popup.txtSl->text, "1");
    // In sell mode the plus button leaves the quantity at 1, so the sale below pays the price of
    // one unit.
    press(popup.btnCong->gameObject());
    EXPECT_EQ(popup.slban, 1);
    press(popup.btnCell->gameObject());
    EXPECT_EQ(api->_money, 100 + price);
    // The coin label on the HUD must follow the balance at once, before another frame has run.
    EXPECT_EQ(hub->hud.arTxtUi[1]->text, std::to_string(100 + price));
    // Destruction is completed by the frame, so the popup can be checked as gone only after it.
    frame();
    EXPECT_FALSE(shown) << "the popup closes";
    EXPECT_EQ(emptyMessage(), "No product") << "the tab is loaded again";
}

TEST_F(WarehouseTest, ChangingTabsClosesThePopup) {
    open();
    openPopup(2);
    eng::Ref<eng::GameObject> shown = kho().info;
    press(std::string(kPanel) + "/Tab2");
    EXPECT_FALSE(shown);
}

TEST_F(WarehouseTest, BuyingTakesNoCoinsWhateverTheQuantityOrBalance) {
    open();
    // One balance is empty and the other is not, to show that the outcome does not depend on it.
    for (int balance : {0, 25}) {
        api->_money = balance;
        SellItemKho& popup = openPopup(2);
        eng::Ref<eng::GameObject> shown = kho().info;
        // A popup opened from a warehouse tile starts in sell mode, where plus does nothing, so
        // the mode is switched before the presses.
        popup.buyItem = true;
        // The quantity starts at 1 and three presses make it 4. The counter has a trailing
        // underscore because a variable named press would hide the helper called in the loop.
        for (int press_ = 0; press_ < 3; ++press_) press(popup.btnCong->gameObject());
        EXPECT_EQ(popup.slban, 4) << balance;
        EXPECT_EQ(popup.txtSl->text, "4");
        press(popup.btnCell->gameObject());
        EXPECT_EQ(api->_money, balance);
        frame();
        EXPECT_FALSE(shown) << "the popup closes";
    }
}

TEST_F(WarehouseTest, TheShopsItemTabSellsThroughThePopupDrawnAboveTheShop) {
    api->_money = 500;
    press("HUD/BtnShop");
    run(0.3f);
    press("ShopDialogs/DialogShop/Panel/Tab4");
    press("ShopDialogs/DialogShop/Panel/Page4/Scroll/Content/Item78");
    // The shop's popup is a root object of the world and is not reached through the warehouse's
    // info reference, so the roots are searched for it, leaving out one that is already being
    // destroyed.
    eng::GameObject* shown = nullptr;
    for (const auto& root : world.roots())
        if (root->getComponent<SellItemKho>() && !root->isDestroying()) shown = root.get();
    ASSERT_NE(shown, nullptr);
    SellItemKho& popup = *shown->getComponent<SellItemKho>();
    EXPECT_TRUE(popup.buyItem);
    const auto* shop = at("ShopDialogs")->getComponent<eng::Canvas>();
    const auto* above = shown->getComponent<eng::Canvas>();
    // The sorting order decides which canvas is in front only when both share the overlay mode and
    // the sorting layer, so these two are compared first.
    EXPECT_EQ(shop->overlay(), above->overlay());
    EXPECT_EQ(shop->sortingLayer, above->sortingLayer);
    EXPECT_GT(above->sortingOrder, shop->sortingOrder);

    press(popup.btnCong->gameObject());
    press(popup.btnCong->gameObject());
    press(popup.btnCell->gameObject());
    EXPECT_EQ(api->_money, 500);
}

TEST_F(WarehouseTest, ThePopupScalesWithTheCameraZoom) {
    open();
    for (auto [size, scale] :
         {std::pair{3.0f, 1.0f}, {3.5f, 1.3f}, {4.0f, 1.5f}, {5.0f, 1.5f}, {6.0f, 1.0f}}) {
        // The zoom is set before the popup opens, since the scale is taken from the camera on
        // opening. It does not simply grow with the size: it rises from 1.0 to 1.5 between 3 and
        // 4, still holds at 5 and is back at 1.0 for 6.
        eng::Camera::of(world).orthographicSize = size;
        SellItemKho& popup = openPopup(3);
        EXPECT_FLOAT_EQ(popup.transform().localScale.get().x, scale) << size;
        EXPECT_FLOAT_EQ(popup.transform().localScale.get().y, scale) << size;
        // The inner panel carries the same scale as the popup's root, on top of it.
        EXPECT_FLOAT_EQ(popup.panel->transform().localScale.get().x, scale) << size;
    }
}

TEST_F(WarehouseTest, RightHandTilesOpenThePopupToTheLeft) {
    open();
    // Only the x value is kept from each popup, so nothing here depends on the first one outliving
    // the second. The left variant must sit kPopupLeft lower in x.
    const float right = openPopup(3, false).transform().position().x;
    const float left = openPopup(3, true).transform().position().x;
    EXPECT_NEAR(right - left, KhoController::kPopupLeft, 1e-4f);
}

}  // namespace
}  // namespace hub_test
