// Upgrading the land plot by plot once every plot is open, and what a restart shows.
#include "tests/game_land/farm_land_fixture.h"

namespace land_test {
namespace {

constexpr const char* kUpgrade = "LandDialogs/DialogUpgradeLand/Panel/BtnYes";

struct Upgrading : FarmLand {
    void startWithAllPlots() {
        // Both counts have to be in the record before start(). One fewer of each, 13 and 7, is the
        // case where a plot is still closed.
        record.slodat = 14;
        record.slodatkhoa = 8;
        start();
        // A failed ASSERT in a helper leaves only the helper; the calling test carries on.
        ASSERT_EQ(plotIds().size(), HubLand::kAllPlots);
    }
    // Follows the hub's list order, which is also the order in which the tests expect plots to be
    // upgraded. It reads every entry without the null check plotIds() has, so it needs a fully
    // open farm.
    std::vector<int> levels() const {
        std::vector<int> out;
        for (const auto& p : hub->land.listODatControlls) out.push_back(p->levelLand);
        return out;
    }
    // The upgrade control, then the dialog's button.
    void upgradeOnce() {
        click("LandHud/BtnUpgradeLand");
        // The dialog may stay closed, as at the last level, and then there is no button to press.
        if (dialogOpen(HubLand::kUpgradeLandDialog)) click(kUpgrade);
    }
};

TEST_F(Upgrading, IsRefusedUntilEveryPlotIsOpen) {
    money = 100000;
    record.slodat = 13;
    record.slodatkhoa = 7;
    start();
    click("LandHud/BtnUpgradeLand");
    EXPECT_TRUE(dialogOpen(HubLand::kUpgradeConditionDialog));
    EXPECT_FALSE(dialogOpen(HubLand::kUpgradeLandDialog));
    EXPECT_TRUE(showsText("Please open all normal land and then come back to upgrade land..!"));
    // Calls the upgrade directly, past the dialogs, to show that the refusal does not depend on
    // the button alone.
    hub->land.UpdateAllLand();
    EXPECT_EQ(prefs->getCoin(), 100000);
}

TEST_F(Upgrading, RaisesOnePlotAPressTowardsTheTargetAndARestartKeepsEachPlotsLevel) {
    // Pays for exactly two upgrades at 500 each: 1200, 700, 200. The third press then falls short.
    money = 1200;
    startWithAllPlots();
    click("LandHud/BtnUpgradeLand");
    ASSERT_TRUE(dialogOpen(HubLand::kUpgradeLandDialog));
    EXPECT_TRUE(showsText("500"));  // the cost of level 1
    click(kUpgrade);
    EXPECT_FALSE(dialogOpen(HubLand::kUpgradeLandDialog));
    EXPECT_EQ(prefs->getCoin(), 700);
    EXPECT_EQ(prefs->getLevelCurrentLand(), 1);
    std::vector<int> expected(HubLand::kAllPlots, 0);
    expected[0] = 1;
    EXPECT_EQ(levels(), expected);

    upgradeOnce();  // the second plot follows
    expected[1] = 1;
    EXPECT_EQ(levels(), expected);
    EXPECT_EQ(prefs->getCoin(), 200);
    // The first upgrade moved the target from 0 to 1; the second only brings another plot up to
    // it, so the target stays.
    EXPECT_EQ(prefs->getLevelCurrentLand(), 1);

    restart();
    EXPECT_EQ(levels(), expected);  // not every plot at the level of the one upgraded last

    upgradeOnce();  // 200 coins: refused, nothing changes
    EXPECT_TRUE(showsText("Not enough coin"));
    EXPECT_EQ(levels(), expected);
    EXPECT_EQ(prefs->getCoin(), 200);
}

TEST_F(Upgrading, TheTargetMovesOnOnlyWithAPaidUpgrade) {
    // One coin below the price of 500, so the target, the plots and the coins must all stay as
    // they were.
    money = 499;
    startWithAllPlots();
    upgradeOnce();
    EXPECT_EQ(prefs->getLevelCurrentLand(), 0);
    EXPECT_EQ(levels(), std::vector<int>(HubLand::kAllPlots, 0));
    EXPECT_EQ(prefs->getCoin(), 499);
}

TEST_F(Upgrading, NothingIsOfferedAtTheLastLevel) {
    money = 100000;
    // Set together with typeLand before the start, so that every plot loads at level 4, the last
    // one.
    record.levelCurrentLand = 4;
    record.typeLand = 4;
    startWithAllPlots();
    EXPECT_EQ(levels(), std::vector<int>(HubLand::kAllPlots, 4));
    click("LandHud/BtnUpgradeLand");
    EXPECT_FALSE(dialogOpen(HubLand::kUpgradeLandDialog));
    hub->land.UpdateAllLand();
    EXPECT_EQ(prefs->getCoin(), 100000);
}

}  // namespace
}  // namespace land_test
