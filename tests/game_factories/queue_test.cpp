// A factory's queue on the game clock: catch-up after the game was closed, collecting, the
// instant finish.
#include "engine/anim/animator.h"
#include "factory_fixture.h"

namespace factory_test {
namespace {

using Queue = std::vector<int>;

struct QueueTest : FactoryFixture {
    std::vector<int> ready() const { return prefs().getListThuhoach("lonuong", 0); }
    std::vector<int> queued() const { return prefs().getListMake("lonuong", 0); }
};

// Bread 60 s, Cookie 30 s, Donut 150 s, queued at s; the farm opens `away` seconds later.
TEST_F(QueueTest, ProductsFinishedWhileClosedAreReadyInOrderAtStartUp) {
    const struct {
        int away;
        Queue ready, queued;
        int start, remaining;  // stored start after s, seconds left of the head
    } cases[] = {
        {50, {}, {kBread, kCookie, kDonut}, 0, 10},
        {70, {kBread}, {kCookie, kDonut}, 60, 20},
        {100, {kBread, kCookie}, {kDonut}, 90, 140},
        {5000, {kBread, kCookie, kDonut}, {}, 240, 0},
    };
    for (const auto& c : cases) {
        test_support::AppServices::freshStore();
        const int s = Until::timeNow();
        storeBefore("lonuong", {kBread, kCookie, kDonut}, s);
        eng::LocalClock::advanceFixed(c.away);
        loadFarm();
        NhamayControll& f = bakery();
        EXPECT_EQ(ready(), c.ready) << c.away;
        EXPECT_EQ(queued(), c.queued) << c.away;
        EXPECT_EQ(prefs().getTimeStartSP("lonuong", 0), s + c.start) << c.away;
        EXPECT_EQ(bubbleShows(f), c.ready) << c.away;
        if (!c.queued.empty()) {
            EXPECT_EQ(f.idSP, c.queued.front()) << c.away;
            EXPECT_NEAR(f.timeClock, c.remaining, 1) << c.away;  // one tick since start-up
        }
        eng::LocalClock::advanceFixed(-c.away);
    }
}

// The factory shows that it works (its "run" animation, the smoke over its roof) for as long as
// its queue runs, and stops with the last product.
TEST_F(QueueTest, TheQueueRunsOnWhileTheGameIsOpen) {
    storeBefore("lonuong", {kCookie, kBread}, Until::timeNow());
    loadFarm();
    NhamayControll& f = bakery();
    auto* anim = f.gameObject().getComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(f.objDangchay);
    EXPECT_EQ(f.trangthai, "phattrien");
    frame();
    EXPECT_TRUE(anim->currentState() == "run" || anim->currentState() == "run2");
    EXPECT_TRUE(f.objDangchay->activeSelf());
    elapse(31);
    EXPECT_EQ(ready(), (Queue{kCookie}));
    EXPECT_EQ(f.idSP, kBread);
    EXPECT_GE(f.timeClock, 58);
    elapse(61);
    EXPECT_EQ(ready(), (Queue{kCookie, kBread}));
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(f.trangthai, "thuhoach");
    EXPECT_FALSE(f.countdownRunning());
    frame();
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_FALSE(f.objDangchay->activeSelf());
}

TEST_F(QueueTest, CollectedProductsNeverComeBack) {
    for (int id : {kBread, kCookie, kDonut}) PlayerPrefsController().setThuhoach("lonuong", 0, id);
    loadFarm();
    NhamayControll& f = bakery();
    ASSERT_EQ(bubbleShows(f), (Queue{kBread, kCookie, kDonut}));

    // One: a tap on the cookie in the bubble.
    lookAt(f);
    auto* items = &bubble(f)->getComponent<SPChothuhoach>()->itemChothuhoach;
    tapWorld((*items)[1]->transform().position());
    EXPECT_EQ(popIcons(), (std::vector<std::string>{item(kCookie).iconMake.name}));
    EXPECT_EQ(ready(), (Queue{kBread, kDonut}));
    frame();
    EXPECT_EQ(bubbleShows(f), (Queue{kBread, kDonut}));

    // All: a tap on the factory pops the last first, 0.3 s apart.
    run(5.1f);  // the first pop is gone
    tapFactory(f);
    EXPECT_EQ(bubble(f), nullptr);
    EXPECT_TRUE(ready().empty());
    EXPECT_EQ(popIcons(), (std::vector<std::string>{item(kDonut).iconMake.name}));
    run(0.35f);
    EXPECT_EQ(popIcons(),
              (std::vector<std::string>{item(kDonut).iconMake.name, item(kBread).iconMake.name}));
    EXPECT_FALSE(dialog(NhamayControll::kDialogNhamay)->activeSelf());

    // The next tap opens the dialog; a restart shows nothing to collect.
    run(0.3f);
    tapFactory(f);
    EXPECT_TRUE(dialog(NhamayControll::kDialogNhamay)->activeSelf());
    restart();
    EXPECT_EQ(bubble(bakery()), nullptr);
    EXPECT_TRUE(ready().empty());
}

TEST_F(QueueTest, InstantFinishCostsOneCoinAndStartsTheNextProduct) {
    for (int k : {0, 1}) PlayerPrefsController().themOsx("lonuong", 0, k, 1);
    storeBefore("lonuong", {kDonut, kBread, kCookie}, Until::timeNow());
    loadFarm(5);
    NhamayControll& f = bakery();
    tapFactory(f);
    LoadDialogNhamay& p = panel(f);
    ASSERT_TRUE(p.slotIconShown(0) && p.slotIconShown(1));

    f.btnBuyKcpt();
    EXPECT_EQ(coins(), 4);
    EXPECT_EQ(ready(), (Queue{kDonut}));
    EXPECT_EQ(queued(), (Queue{kBread, kCookie}));
    EXPECT_EQ(f.idSP, kBread);
    EXPECT_EQ(f.timeClock, 60);
    EXPECT_TRUE(p.slotIconShown(0));  // the cookie moved up
    EXPECT_FALSE(p.slotIconShown(1));
    EXPECT_EQ(prefs().getTimeStartSP("lonuong", 0), Until::timeNow());

    // Without coins nothing changes.
    GetAPI::instance(*world)->_money = 0;
    f.btnBuyKcpt();
    EXPECT_EQ(queued(), (Queue{kBread, kCookie}));
    EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"Not enough diamond"}));
}

}  // namespace
}  // namespace factory_test
