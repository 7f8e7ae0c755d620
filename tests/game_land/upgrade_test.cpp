// Raising one plot's land level for coins.
#include "tests/game_land/land_fixture.h"

namespace land_test {
namespace {

// Calls UpgradeLand() on a level 0 plot and checks the level, the coins, the dialog and the
// showPanel flag. Success takes the price and closes the dialog; a refusal changes nothing and
// leaves it open.
struct UpgradeCase {
    const char* name;
    int coins;
    int levelAfter;
    int coinsAfter;
    bool dialogOpenAfter;
};
void PrintTo(const UpgradeCase& c, std::ostream* os) {
    *os << c.name;
}

class Upgrade : public LandFixture, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrade, PaysRaisesThePlotAndClosesTheDialogOrRefuses) {
    buildFarm();
    // dialogAt() looks a dialog up by index, so the list is filled with plain objects up to the
    // one the upgrade closes.
    for (int i = 0; i <= HubLand::kUpgradeLandDialog; ++i)
        hub->dialogs.dialog.emplace_back(world.createObject("dialog " + std::to_string(i)));
    frame();
    eng::GameObject* dialog = hub->dialogs.dialogAt(HubLand::kUpgradeLandDialog);
    // Set by hand as if the dialog had been opened normally, so that closing it has a flag to
    // clear.
    Until::flags(world).showPanel = true;
    setCoins(GetParam().coins);  // level 1 costs 500

    OdatControll* target = plot(0);
    target->UpgradeLand();

    EXPECT_EQ(target->levelLand, GetParam().levelAfter);
    EXPECT_EQ(coins(), GetParam().coinsAfter);
    EXPECT_EQ(dialog->activeSelf(), GetParam().dialogOpenAfter);
    EXPECT_EQ(Until::flags(world).showPanel, GetParam().dialogOpenAfter);
}

// Exactly the price is enough and leaves 0; one coin less is refused.
INSTANTIATE_TEST_SUITE_P(Coins, Upgrade,
                         ::testing::Values(UpgradeCase{"enough", 500, 1, 0, false},
                                           UpgradeCase{"short", 499, 0, 499, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace land_test
