// A pen animal's cycle: fed, growing, ready, collected; across a restart; instant finish and
// speed-up through the hub; feeding from the feed bag.
#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/land/hatgiong_forllow.h"
#include "tests/game_production/pen_fixture.h"

namespace pen_test {
namespace {

// Starts with pen 5 holding one animal, which a points to. The world owns both objects and
// restart() replaces them, so a pointer copied before a restart must not be used after it.
struct Animal : PenFixture {
    ChuongController* pen = nullptr;
    MouseDownConvat* a = nullptr;
    Animal() {
        savePen(5, 1, Until::timeNow());
        pen = spawnPen(5);
        a = pen->animal(0);
    }
    std::string playing() const {
        return a->gameObject().getComponentInChildren<eng::SkeletonAnimation>()->playing();
    }
    bool basketShown() const { return a->objhothuhoach->activeSelf(); }
    // The pen is created again, as at the next start of the farm.
    void restart() {
        world.destroy(&pen->gameObject());
        // Lets the old pen go before the new one is made. The new animal can then know its state
        // only from the save store and the clock.
        frame();
        pen = spawnPen(5);
        a = pen->animal(0);
    }
};

TEST_F(Animal, FedGrowsEatingThenStandsReadyAcrossARestart) {
    // The state is kept as text: "null" is idle, "phattrien" growing and "thuhoach" ready to
    // collect.
    ASSERT_EQ(a->trangthai, "null");
    a->_choAn();
    frame();
    EXPECT_EQ(a->trangthai, "phattrien");
    EXPECT_EQ(playing(), "eat");
    EXPECT_TRUE(a->spThucan->activeSelf());
    EXPECT_EQ(prefs->getChoan(5, 0), 1);

    elapse(20);
    restart();
    EXPECT_EQ(a->trangthai, "phattrien");
    // The time left is worked out again from the saved start, so the 20 seconds that passed before
    // the restart are counted.
    EXPECT_EQ(a->timeClock, a->timept - 20);
    EXPECT_EQ(playing(), "eat");

    // Moves only the clock and runs no frame, so the finished cycle has to be noticed when the pen
    // is created again.
    eng::LocalClock::advanceFixed(a->timept);  // closed until after the cycle ended
    restart();
    EXPECT_EQ(a->trangthai, "thuhoach");
    EXPECT_EQ(playing(), "stand");
    EXPECT_FALSE(a->spThucan->activeSelf());
    EXPECT_TRUE(basketShown());

    tap(a->objhothuhoach->transform().position());
    EXPECT_FALSE(basketShown());
    EXPECT_EQ(hub->pens.mouseDownConvat.get(), a);
    // The saved fed mark and start are cleared with the tap itself, while the animal goes back to
    // idle only during the 1.1 seconds run below.
    EXPECT_EQ(prefs->getChoan(5, 0), 0);
    EXPECT_EQ(prefs->getTimeStartConvat(5, 0), 0);
    run(1.1f);
    EXPECT_EQ(a->trangthai, "null");
    restart();
    EXPECT_EQ(a->trangthai, "null");
}

// The timer panel's buttons reach the animal tapped last first, then the well.
TEST_F(Animal, HubBuyFinishesTheTappedAnimalForItsPriceAndItStaysFinished) {
    a->_choAn();
    // Stands in for tapping the animal: the panel needs both the animal to act on and the flag
    // that it was opened for one.
    hub->pens.mouseDownConvat.set(a);
    hub->timerPanel.checkConvat = true;
    setCoins(100);
    const int price = a->getKcpt();
    EXPECT_EQ(price, a->kcpt);  // nothing has passed yet
    hub->timerPanel.buyKcpt();
    frame();
    EXPECT_EQ(coins(), 100 - price);
    EXPECT_EQ(a->trangthai, "thuhoach");
    // The animal is ready again after a restart, so buying must also change what is saved and not
    // just the running timer.
    restart();
    EXPECT_EQ(a->trangthai, "thuhoach");
}

TEST_F(Animal, HubBuyWithoutTheCoinsOrWithNothingGrowingChargesNothing) {
    hub->pens.mouseDownConvat.set(a);
    hub->timerPanel.checkConvat = true;
    setCoins(100);
    hub->timerPanel.buyKcpt();  // idle: nothing to finish
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(a->trangthai, "null");

    a->_choAn();
    // One coin short of the price. The single message expected below also shows that the idle
    // attempt above said nothing.
    setCoins(a->getKcpt() - 1);
    hub->timerPanel.buyKcpt();
    EXPECT_EQ(a->trangthai, "phattrien");
    EXPECT_EQ(texts(), std::vector<std::string>{say("Không đủ kim cương", "Not enough diamond")});
}

TEST_F(Animal, InstantPriceFollowsTheRemainingShare) {
    // With a total of 100, the time left reads directly as a percentage: 71 costs the full 10 and
    // 70 costs 7.
    a->timept = 100;
    a->kcpt = 10;
    for (auto [t, want] : {std::pair{71, 10}, {70, 7}, {50, 5}, {30, 3}}) {
        a->timeClock = t;
        EXPECT_EQ(a->getKcpt(), want) << t;
    }
    // At 10 percent left the lowest step of a price of 2 comes to less than one, so the minimum of
    // 1 applies.
    a->kcpt = 2;
    a->timeClock = 10;
    EXPECT_EQ(a->getKcpt(), 1);
}

TEST_F(Animal, HubSpeedUpCutsHalfOrTheMinimumAndKeepsTheSavedStart) {
    a->_choAn();
    hub->pens.mouseDownConvat.set(a);
    hub->timerPanel.checkConvat = true;
    const int start = prefs->getTimeStartConvat(5, 0);
    eng::LogCapture log;
    // The cut is half the time left, but at least 30: 100 loses 50, 40 loses 30 and 20 ends at 0.
    for (auto [before, after] : {std::pair{100, 50}, {40, 10}, {20, 0}}) {
        a->timeClock = before;
        hub->timerPanel.speedTime();
        EXPECT_EQ(a->timeClock, after) << before;
    }
    EXPECT_TRUE(log.contains("speedTime = 25"));
    EXPECT_EQ(prefs->getTimeStartConvat(5, 0), start);
    // The timer stands at 0 after the last cut, and the next frame makes the animal ready.
    frame();
    EXPECT_EQ(a->trangthai, "thuhoach");
    // A restart reckons from the saved start, which speeding up left alone, so the animal is
    // growing again.
    restart();  // the shortening is not kept
    EXPECT_EQ(a->trangthai, "phattrien");
}

// Adds pen 6 with two animals, set apart from pen 5, so that one drag can cross animals of two
// pens.
struct Feeding : Animal {
    ChuongController* second = nullptr;
    Feeding() {
        savePen(6, 2, Until::timeNow());
        second = spawnPen(6, "chuong_ga", {4, -3, 0});
    }
    int feedPrice() const { return item(a->idthucan).giamua; }
    // Opens the pen's feed panel with its button, pulls the bag out and drags it over the
    // animals, then lets go.
    void dragBagOver(std::vector<MouseDownConvat*> animals) {
        tap(pen->btnChoAn->transform().position());
        eng::GameObject* panel = hub->timerPanel.dialogTime.get();
        ASSERT_NE(panel, nullptr);
        const eng::Vec3 handle = panel->find("TuiTA")->transform().position();
        press(handle);
        frame();
        for (MouseDownConvat* animal : animals) {
            move(animal->transform().position());
            // Stays over each animal for a moment, so that frames run while the bag is there and
            // the animal can meet it.
            run(0.2f);
        }
        release(animals.back()->transform().position());
        frame();
    }
};

TEST_F(Feeding, TheBagFeedsEachIdleAnimalItPassesForTheFeedPrice) {
    setCoins(100);
    MouseDownConvat* b = second->animal(0);
    MouseDownConvat* c = second->animal(1);
    // a is passed twice, first idle and then growing, so four passes cost three feeds.
    dragBagOver({a, b, c, a});
    EXPECT_EQ(a->trangthai, "phattrien");
    EXPECT_EQ(b->trangthai, "phattrien");
    EXPECT_EQ(c->trangthai, "phattrien");
    EXPECT_EQ(coins(), 100 - 3 * feedPrice());      // passing a growing animal again is free
    EXPECT_EQ(hub->pens.tuithucan.get(), nullptr);  // gone with the release
}

TEST_F(Feeding, TooFewCoinsRefusesOnceAndFeedsNothing) {
    setCoins(feedPrice() - 1);
    // Two passes over the same hungry animal in one drag, yet only one refusal is expected.
    dragBagOver({a, a});
    EXPECT_EQ(a->trangthai, "null");
    EXPECT_EQ(coins(), feedPrice() - 1);
    EXPECT_EQ(texts(), std::vector<std::string>{say("Không đủ xu", "Not enough coin")});
}

TEST_F(Feeding, ABagOfAnotherFeedDoesNothing) {
    setCoins(100);
    // Creates a bag directly on the animal with the feed id next to its own, so only the mismatch
    // can keep it from eating.
    eng::GameObject* bag = hub->pens._sinhtuithucan(a->idthucan + 1, a->transform().position());
    ASSERT_NE(bag, nullptr);
    run(0.2f);
    EXPECT_EQ(a->trangthai, "null");
    EXPECT_EQ(coins(), 100);
}

}  // namespace
}  // namespace pen_test
