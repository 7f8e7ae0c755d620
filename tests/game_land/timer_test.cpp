// The timer panel above a growing plot, instant finish and speed-up.
#include "engine/services/log.h"
#include "engine/ui/ui_label.h"
#include "tests/game_land/land_fixture.h"

namespace land_test {
namespace {

// Restores a tomato plot with 125 seconds left and checks the panel that counts it down, the
// speed-up and the instant purchase. The panel's actions work on the plot held in
// land.objOdatclick, which a test sets itself when it calls them without a tap. A second fixture
// sets a plot's times by hand to check the price for finishing early.
struct Growing : LandFixture {
    int T = 0;
    Growing() {
        T = eng::Assets::get<DataNongSan>("dataNongSan")->data.at(4).timept;  // tomato
        // The crop has been growing for T - 125 seconds, so T - (T - 125) = 125 are left, whatever
        // the tomato's growing time is.
        saveCrop(0, 4, Until::timeNow() - (T - 125));
        buildFarm();
        frame();
    }
    OdatControll* p() { return plot(0); }
    std::string panelText(const char* part = "Panel/Time") {
        eng::GameObject* panel = hub->timerPanel.dialogTime.get();
        // Once the panel is gone this returns a text that no countdown matches, so a comparison
        // fails instead of following a null pointer.
        return panel ? panel->find(part)->getComponent<eng::UILabel>()->text : "(none)";
    }
};

TEST_F(Growing, PanelCountsDownAndGoesAfterThreeSeconds) {
    tap(p()->transform().position());
    ASSERT_NE(hub->timerPanel.dialogTime.get(), nullptr);
    EXPECT_EQ(panelText(), "2m5s");
    // The buy button shows its price before it is pressed, the one the plot will charge.
    ASSERT_GT(p()->getKcpt(), 0);
    EXPECT_EQ(panelText("Panel/Buy/Label"), "\u26A1 " + std::to_string(p()->getKcpt()));
    EXPECT_EQ(hub->timerPanel.dialogTime->find("Panel/Name")->getComponent<eng::UILabel>()->text,
              Until::checkLanguage() ? item(4).nameV : item(4).nameE);
    run(1.0f);
    EXPECT_EQ(panelText(), "2m4s");
    EXPECT_EQ(panelText("Panel/Buy/Label"), "\u26A1 " + std::to_string(p()->getKcpt()));
    run(2.0f);
    EXPECT_EQ(hub->timerPanel.dialogTime.get(), nullptr);
}

TEST_F(Growing, SpeedTimeKeepsOneCountdown) {
    ASSERT_EQ(p()->timeClock, 125);
    hub->land.objOdatclick.set(p());
    eng::LogCapture log;
    hub->timerPanel.speedTime();
    // The speed-up takes half the time left, 62.5 cut to 62. The logged number is half of what
    // then remains: 63 / 2, cut to 31.
    EXPECT_EQ(p()->timeClock, 63);  // 125 - 62
    EXPECT_TRUE(log.contains("speedTime = 31"));
    run(3.0f);
    EXPECT_EQ(p()->timeClock, 60);  // one second per second: a single countdown
}

TEST_F(Growing, SpeedTimeTakesAtLeastTheMinimumAndLogsBeforeTheClamp) {
    hub->land.objOdatclick.set(p());
    eng::LogCapture log;
    p()->timeClock = 40;
    hub->timerPanel.speedTime();
    // Half of 40 is 20, below the minimum of 30, so 30 seconds go and 10 remain. The log shows
    // half of that, 5.
    EXPECT_EQ(p()->timeClock, 10);
    EXPECT_TRUE(log.contains("speedTime = 5"));
    p()->timeClock = 20;
    hub->timerPanel.speedTime();
    // The minimum of 30 is more than the 20 left. The rest of -10 is logged as -5 and then raised
    // to 0.
    EXPECT_EQ(p()->timeClock, 0);
    EXPECT_TRUE(log.contains("speedTime = -5"));  // 0.5 x (20 - 30)
}

TEST_F(Growing, BuyKcptFinishesAtOnceForItsPrice) {
    setCoins(100);
    hub->land.objOdatclick.set(p());
    // Read before the purchase, because the price depends on the time left and buying sets that to
    // 0.
    const int price = p()->getKcpt();
    hub->timerPanel.buyKcpt();
    frame();
    EXPECT_EQ(coins(), 100 - price);
    EXPECT_EQ(p()->ttodat, "thuhoach");
    // A start of 0 in the record marks a crop finished at once, which a later restore takes as
    // ripe.
    EXPECT_EQ(api->data.cayOdatList.at(0).timeStart, 0);
    const int sequences = world.runningSequences();
    run(3.0f);
    // The number of running sequences may fall but not grow, so finishing must not leave an extra
    // countdown behind.
    EXPECT_LT(world.runningSequences(), sequences + 1);
    EXPECT_EQ(p()->timeClock, 0);
}

TEST_F(Growing, BuyKcptWithoutTheCoinsChangesNothing) {
    setCoins(0);
    hub->land.objOdatclick.set(p());
    hub->timerPanel.buyKcpt();
    EXPECT_EQ(p()->ttodat, "caypt");
    EXPECT_EQ(p()->timeClock, 125);
}

struct PriceCase {
    int C, K, price;
};
// C: percent of the time left, K: the crop's price factor.
std::string priceName(const PriceCase& c) {
    return "Left" + std::to_string(c.C) + "K" + std::to_string(c.K);
}
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << priceName(c);
}
class PriceLadder : public LandFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceLadder, ByShareOfTimeLeft) {
    buildFarm();
    frame();
    OdatControll* plot0 = plot(0);
    // This refers to the crop table itself, so the changed factor has to be put back at the end.
    // The check before that is an EXPECT, which lets the test carry on to that line after a
    // mismatch.
    NongSan& n = hub->feedback.dataNongSan->data.at(1);
    const int keep = n.kcpt;
    n.kcpt = GetParam().K;
    plot0->idCay = 1;
    // With a total of 100 seconds, timeClock is also the percentage left.
    plot0->timeCay = 100;
    plot0->timeClock = GetParam().C;
    EXPECT_EQ(plot0->getKcpt(), GetParam().price);
    n.kcpt = keep;
}

// With K at 10 the price falls in steps to 3 and stays there, even at 1 percent left. With K at 1
// the lowest step would be under one coin, and the price is 1.
INSTANTIATE_TEST_SUITE_P(K10T100, PriceLadder,
                         ::testing::Values(PriceCase{80, 10, 10}, PriceCase{70, 10, 7},
                                           PriceCase{50, 10, 5}, PriceCase{30, 10, 3},
                                           PriceCase{1, 10, 3}, PriceCase{10, 1, 1}),
                         [](const auto& info) { return priceName(info.param); });

}  // namespace
}  // namespace land_test
