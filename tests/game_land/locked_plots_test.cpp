// Buying the locked plots of the starting area one after another, and finding them again after
// a restart.
#include "game/account/ui_manger.h"
#include "tests/game_land/farm_land_fixture.h"

namespace land_test {
namespace {

// Starts the farm scene with set coins and saved counts, taps the locked plots' signs, answers the
// dialog and checks the balance, the record and the plots that exist. Yes only begins an opening:
// the coins are taken and slodat and slodatkhoa raised when it ends, so the tests run for
// kOpeningSeconds and a margin before they look. money and record have to be filled in before
// start(), which builds the scene from them. Placeholders are numbered in the order in which they
// go on sale.
constexpr int kPrice = HubLand::kPlotPrice;
constexpr const char* kYes = "LandDialogs/DialogMoodat/Panel/BtnYes";

TEST_F(FarmLand, OnlyTheNextPlotOpensAndARestartFindsItWithTheNextId) {
    // Enough for two plots with 5 left over, so the balance reads kPrice + 5 after the first
    // purchase and 5 after the second.
    money = 2 * kPrice + 5;
    start();
    // Both positions are copied now because placeholder(0) is gone once its plot opens, and the
    // restart builds new objects.
    const eng::Vec3 first = placeholder(0)->transform().position();
    const eng::Vec3 second = placeholder(1)->transform().position();

    tapWorld(second);  // its sign is hidden: not for sale yet
    EXPECT_FALSE(dialogOpen(HubLand::kOpenPlotDialog));

    tapWorld(first);
    ASSERT_TRUE(dialogOpen(HubLand::kOpenPlotDialog));
    EXPECT_TRUE(showsText("20000"));
    click(kYes);
    run(HubLand::kOpeningSeconds + 0.5f);

    EXPECT_EQ(prefs->getCoin(), kPrice + 5);
    // The record starts at slodat 6 and slodatkhoa 0. The new plot takes the old slodat as its id,
    // hence plot 6 below.
    EXPECT_EQ(api->data.slodat, 7);
    EXPECT_EQ(api->data.slodatkhoa, 1);
    ASSERT_NE(plotWithId(6), nullptr);
    EXPECT_EQ(plotWithId(6)->transform().position().x, first.x);
    EXPECT_EQ(placeholder(0), nullptr);
    EXPECT_TRUE(placeholder(1)->signShown());

    restart();
    // Ten plots exist from the start and the eleventh is recreated from the saved count. The
    // record holds no position here, so the place has to follow from the order of opening.
    EXPECT_EQ(plotIds().size(), 11u);
    ASSERT_NE(plotWithId(6), nullptr);
    EXPECT_EQ(plotWithId(6)->transform().position().x, first.x);
    EXPECT_EQ(plotWithId(6)->transform().position().y, first.y);
    EXPECT_EQ(placeholder(0), nullptr);
    EXPECT_TRUE(placeholder(1)->signShown());
    EXPECT_FALSE(placeholder(2)->signShown());

    // The next one continues the ids.
    tapWorld(second);
    click(kYes);
    run(HubLand::kOpeningSeconds + 0.5f);
    EXPECT_NE(plotWithId(7), nullptr);
    EXPECT_EQ(prefs->getCoin(), 5);
}

TEST_F(FarmLand, EightOpenedPlotsComeBackInOrderAndEarnTheBadge) {
    record.slodat = 14;
    record.slodatkhoa = 8;
    start();
    const std::vector<int> ids = plotIds();
    ASSERT_EQ(ids.size(), HubLand::kAllPlots);
    // The recreated plots follow the ten starting ones in the list: index 10 holds id 6 and index
    // 17 holds id 13.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(ids[10 + k], 6 + k);
    EXPECT_EQ(placeholder(7), nullptr);
    ASSERT_NE(UIManger::Instance(*world), nullptr);
    EXPECT_EQ(UIManger::Instance(*world)->textVip->text, "VIP 1");
}

TEST_F(FarmLand, ANegativeCountRecreatesNothing) {
    // A count below zero acts like none: the ten starting plots stay and the first placeholder is
    // still the one for sale.
    record.slodatkhoa = -3;
    start();
    EXPECT_EQ(plotIds().size(), 10u);
    EXPECT_TRUE(placeholder(0)->signShown());
}

struct Refusal {
    const char* name;
    int coins;
    int levelUnlock;
    const char* text;
    // The state right after the attempt. Missing coins are noticed on Yes and leave the dialog
    // open, while a low level is refused on the tap, before it opens.
    bool dialogOpen;
};
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class LockedPlotRefusal : public FarmLand, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LockedPlotRefusal, SaysWhyAndOpensNothing) {
    money = GetParam().coins;
    start();
    MouseDownOdatkhoa* first = placeholder(0);
    first->levelUnlock = GetParam().levelUnlock;
    tapWorld(first->transform().position());
    if (dialogOpen(HubLand::kOpenPlotDialog)) click(kYes);
    EXPECT_TRUE(showsText(GetParam().text));
    EXPECT_EQ(dialogOpen(HubLand::kOpenPlotDialog), GetParam().dialogOpen);
    // Waits past a whole opening, so that a late charge or a late plot would show up too.
    run(HubLand::kOpeningSeconds + 0.5f);
    EXPECT_EQ(prefs->getCoin(), GetParam().coins);
    EXPECT_EQ(api->data.slodatkhoa, 0);
    EXPECT_EQ(plotIds().size(), 10u);
}

// The first case is one coin short with the level met. The second has the exact price, so the
// level alone refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockedPlotRefusal,
    ::testing::Values(Refusal{"TooFewCoins", kPrice - 1, 1, "Not enough gold", true},
                      Refusal{"TooLowALevel", kPrice, 4, "Unlock level 4", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmLand, TheLevelMessageShowsAtMostOnceASecond) {
    start();
    MouseDownOdatkhoa* first = placeholder(0);
    first->levelUnlock = 4;
    auto messages = [&] {
        int n = 0;
        // A message that is being destroyed can still be among the roots, so it is left out of the
        // count.
        for (const auto& r : world->roots())
            if (r->name == "objText" && !r->isDestroying()) ++n;
        return n;
    };
    tapWorld(first->transform().position());
    tapWorld(first->transform().position());
    EXPECT_EQ(messages(), 1);
    // Passes the one-second limit while the first message is still on screen, so the count becomes
    // 2.
    run(1.1f);
    tapWorld(first->transform().position());
    EXPECT_EQ(messages(), 2);
}

TEST_F(FarmLand, ASecondYesWhileThePlotOpensIsRefused) {
    // With three prices in hand a second charge would be affordable and would leave kPrice instead
    // of 2 * kPrice.
    money = 3 * kPrice;
    start();
    tapWorld(placeholder(0)->transform().position());
    click(kYes);
    click(kYes);  // the dialog is still closing
    EXPECT_TRUE(showsText("Open the soil box, try again when it's finished"));
    run(HubLand::kOpeningSeconds + 0.5f);
    EXPECT_EQ(prefs->getCoin(), 2 * kPrice);
    EXPECT_EQ(api->data.slodatkhoa, 1);
}

TEST_F(FarmLand, CoinsSpentWhileThePlotOpensLeaveItLocked) {
    money = kPrice;
    start();
    MouseDownOdatkhoa* first = placeholder(0);
    tapWorld(first->transform().position());
    click(kYes);
    run(1.0f);
    // Yes was accepted with the exact price. The balance is checked again when the opening ends,
    // and by then it is 100 short.
    prefs->exceptCoin(100);  // spent elsewhere before the opening ends
    run(HubLand::kOpeningSeconds);

    EXPECT_EQ(prefs->getCoin(), kPrice - 100);
    EXPECT_EQ(api->data.slodatkhoa, 0);
    EXPECT_EQ(api->data.slodat, 6);
    EXPECT_EQ(plotIds().size(), 10u);
    // The same placeholder object has to survive the failed opening, because it is tapped again
    // below.
    ASSERT_EQ(placeholder(0), first);
    EXPECT_TRUE(first->signShown());
    EXPECT_TRUE(showsText("Not enough gold"));
    // It can be bought again once the coins are there.
    prefs->addCoin(100);
    tapWorld(first->transform().position());
    EXPECT_TRUE(dialogOpen(HubLand::kOpenPlotDialog));
}

}  // namespace
}  // namespace land_test
