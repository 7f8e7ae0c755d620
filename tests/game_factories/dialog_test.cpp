// The factory dialog: buying extra slots, lifting products out of the list onto the production
// box, the refusal of a product that needs materials, and the texts of the clocks.
#include "factory_fixture.h"
#include "game/core/levels/unlock_item.h"
#include "game/production/popup_scale.h"

namespace factory_test {
namespace {

struct DialogTest : FactoryFixture {
    NhamayControll* f = nullptr;
    LoadDialogNhamay* p = nullptr;

    void openBakery(int coins) {
        loadFarm(coins);
        f = &bakery();
        tapFactory(*f);
        p = &panel(*f);
    }
    eng::GameObject& slot(int k) const { return *p->btnLock.at(static_cast<std::size_t>(k)); }
    eng::GameObject& entry(int idsp) const {
        return *p->gameObject().find("List/Scroll/Content/Item" + std::to_string(idsp));
    }
    eng::GameObject& box() const { return *p->itemDangsx; }
    std::vector<int> queued() const { return prefs().getListMake("lonuong", 0); }
    // Pulls a list entry up onto a target.
    void dropOn(int idsp, const eng::GameObject& target) {
        drag(centreOf(entry(idsp)), centreOf(target));
        run(0.6f);  // the drag flag clears
    }
};

TEST_F(DialogTest, ExtraSlotsAreSoldOneAfterAnother) {
    openBakery(11500);
    EXPECT_TRUE(slot(0).activeSelf() && p->slotLocked(0));
    EXPECT_FALSE(slot(1).activeSelf() || slot(2).activeSelf());

    const struct { int k, price; } slots[] = {{0, 1000}, {1, 3000}, {2, 7000}};
    int left = 11500;
    for (const auto& s : slots) {
        ASSERT_TRUE(slot(s.k).activeSelf()) << s.k;
        tapControl(slot(s.k));
        eng::GameObject* confirm = dialog(HubFactories::kDialogThemOsx);
        ASSERT_TRUE(confirm->activeSelf()) << s.k;
        EXPECT_EQ(hub->factories.txtCoinMoOsx->text, std::to_string(s.price));
        tapControl(*confirm->find("Panel/BtnYes"));
        left -= s.price;
        EXPECT_EQ(coins(), left) << s.k;
        EXPECT_EQ(prefs().getOsx("lonuong", 0, s.k), 1) << s.k;
        EXPECT_FALSE(p->slotLocked(static_cast<std::size_t>(s.k)));
        run(0.6f);
        EXPECT_FALSE(confirm->activeSelf());
        EXPECT_TRUE(dialog(NhamayControll::kDialogNhamay)->activeSelf());
        EXPECT_TRUE(Until::flags(*world).showPanel);
        EXPECT_TRUE(
            hub->dialogs.animBtn.at(0)->getBool("hiden"));  // still away under the open dialog
    }
    EXPECT_EQ(left, 500);
}

TEST_F(DialogTest, ASlotCostingMoreThanTheBalanceIsRefused) {
    openBakery(999);
    tapControl(slot(0));
    eng::GameObject* confirm = dialog(HubFactories::kDialogThemOsx);
    tapControl(*confirm->find("Panel/BtnYes"));
    EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"Not enough diamod"}));
    EXPECT_EQ(coins(), 999);
    EXPECT_EQ(prefs().getOsx("lonuong", 0, 0), 0);
    run(0.6f);
    EXPECT_TRUE(confirm->activeSelf());  // the confirm dialog stays open
    EXPECT_TRUE(Until::flags(*world).checkShowDialogChild);
    // Closing it without buying leaves the factory dialog open and taking drops again.
    tapControl(*confirm->find("Panel/BtnNo"));
    run(0.6f);
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_FALSE(Until::flags(*world).checkShowDialogChild);
    dropOn(kBread, box());
    EXPECT_EQ(queued(), (std::vector<int>{kBread}));
}

TEST_F(DialogTest, ADroppedProductStartsAtOnceAndTheNextWaitsInAnUnlockedSlot) {
    PlayerPrefsController().themOsx("lonuong", 0, 0, 1);
    openBakery(0);
    dropOn(kBread, box());
    EXPECT_EQ(queued(), (std::vector<int>{kBread}));
    EXPECT_EQ(f->idSP, kBread);
    EXPECT_GE(f->timeClock, 59);
    EXPECT_TRUE(p->itemDangsx->child(1)->activeSelf());  // the bread's icon in the box
    EXPECT_EQ(p->txtTime->text, LoadDialogNhamay::clockText(f->timeClock));

    // The box is taken: the cookie goes to slot 0; the locked slot 1 takes nothing.
    dropOn(kCookie, box());
    EXPECT_EQ(queued(), (std::vector<int>{kBread}));
    dropOn(kCookie, slot(0));
    EXPECT_EQ(queued(), (std::vector<int>{kBread, kCookie}));
    EXPECT_TRUE(p->slotIconShown(0));
    dropOn(kDonut, slot(0));
    EXPECT_EQ(queued(), (std::vector<int>{kBread, kCookie}));
}

TEST_F(DialogTest, AProductThatNeedsMaterialsOrAHigherLevelIsNotQueued) {
    openBakery(0);
    dropOn(kPizza, box());
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"Not enough material"}));
    EXPECT_FALSE(p->itemDangsx->child(1)->activeSelf());
    // A product above the player's level (content opens all at level 1, so the lock is set
    // here) cannot be lifted out of the list.
    run(2.1f);
    UnlockItem* lock = entry(kDumpling).getComponent<UnlockItem>();
    ASSERT_NE(lock, nullptr);
    lock->levelUnlock = 3;
    lock->refresh();
    ASSERT_TRUE(lock->objLock->activeSelf());
    dropOn(kDumpling, box());
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(floatingTexts().empty());
}

TEST_F(DialogTest, SidewaysDragsScrollTheListAndTapsShowTheProduct) {
    openBakery(0);
    eng::UIScrollView& list = *p->scrollRect.get();
    const eng::Vec2 from = centreOf(entry(kCookie));
    drag(from, {from.x - 300, from.y});
    EXPECT_GT(list.horizontalNormalizedPosition(), 0.0f);
    EXPECT_TRUE(queued().empty());

    run(1.0f);
    tapControl(entry(kCookie));
    eng::GameObject* info = p->info.get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->find("Name")->getComponent<eng::UILabel>()->text, "Cookie");
    EXPECT_EQ(info->find("Time/Text")->getComponent<eng::UILabel>()->text, "30");
    // A press outside closes it.
    push(eng::PointerPressed{{5, 5}});
    frame();
    frame();
    push(eng::PointerReleased{{5, 5}});
    frame();
    EXPECT_EQ(p->info.get(), nullptr);
}

TEST_F(DialogTest, TheListArrowsShowOnlyWhereMoreProductsLie) {
    openBakery(0);  // six products, more than a view
    eng::GameObject& list = *p->gameObject().find("List");
    EXPECT_FALSE(list.find("Left")->activeSelf());
    EXPECT_TRUE(list.find("Right")->activeSelf());
    tapControl(*list.find("Right"));
    run(0.5f);
    EXPECT_GT(p->scrollRect->horizontalNormalizedPosition(), 0.0f) << "the arrow moves the list";
    EXPECT_TRUE(list.find("Left")->activeSelf());

    // Two products fit in the view: no arrows.
    eng::GameObject& tailor = *p->gameObject().parent()->find("Panel7");
    tailor.setActive(true);
    frame();
    EXPECT_FALSE(tailor.find("List/Left")->activeSelf());
    EXPECT_FALSE(tailor.find("List/Right")->activeSelf());
}

TEST(FactoryTexts, ClocksAndPopupScale) {
    const struct {
        int t;
        const char *clock, *popup;
    } times[] = {
        {3725, "1:2:5", "1:2:5"}, {125, "02:05", "2:5"}, {7, "00:07", "7"},
        {60, "01:00", "1:00"},    {45, "00:45", "45"},   {3600, "1:0:0", "1:0:0"},
        {600, "10:00", "10:00"},  {0, "00:00", "0"},
    };
    for (const auto& c : times) {
        EXPECT_EQ(LoadDialogNhamay::clockText(c.t), c.clock) << c.t;
        EXPECT_EQ(ItemMakeSp::getFormatTime(c.t), c.popup) << c.t;
    }
    const std::pair<float, float> scales[] = {{3, 1}, {3.5f, 1.3f}, {4, 1.5f}, {5, 1.5f}, {6, 1}};
    for (auto [size, scale] : scales) EXPECT_FLOAT_EQ(popupScale(size), scale) << size;
}

}  // namespace
}  // namespace factory_test
