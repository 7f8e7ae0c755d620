/*
 * Checks how coins are read from and charged to the account's 64-bit balance: reads are clamped to
 * int, changes work on the full amount, and both kinds of change notify the HUD even when nothing
 * is taken.
 */
#include <cstdint>

#include "farm_fixture.h"

namespace {

using CoinTest = FarmFixture;

TEST_F(CoinTest, BalanceIsClampedToTheIntRange) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus applies.
    const struct {
        std::int64_t money;
        int coin;
    } cases[] = {{0, 0},
                 {1234, 1234},
                 {-5, -5},
                 {2147483647LL, 2147483647},
                 {2147483648LL, 2147483647},
                 {5000000000LL, 2147483647},
                 {-2147483649LL, -2147483647 - 1}};
    for (const auto& c : cases) {
        api->_money = c.money;
        EXPECT_EQ(prefs->getCoin(), c.coin) << c.money;
    }
}

TEST_F(CoinTest, ChangesGoToTheAccountBalanceAndRefreshTheHud) {
    int refreshes = 0;
    PlayerPrefsController::onCoinsChanged(world).add([&] { ++refreshes; });
    api->_money = 100;

    prefs->addCoin(50);
    EXPECT_EQ(api->_money, 150);
    prefs->exceptCoin(150);  // exactly enough is enough
    EXPECT_EQ(api->_money, 0);
    prefs->exceptCoin(1);  // short: unchanged, the HUD still refreshed
    EXPECT_EQ(api->_money, 0);
    EXPECT_EQ(refreshes, 3);
}

TEST_F(CoinTest, ABalanceAboveTheIntRangeCanStillBeCharged) {
    api->_money = 5000000000LL;
    // Charging the clamped value instead would leave 2147483647 - 1000.
    prefs->exceptCoin(1000);
    EXPECT_EQ(api->_money, 4999999000LL);
}

TEST_F(CoinTest, WithoutAnAccountClientOnlyTheHudRefreshes) {
    world.destroy(&api->gameObject());
    // The step lets the destruction take effect before the lookup.
    world.step(0.016f);
    ASSERT_EQ(GetAPI::instance(world), nullptr);
    int refreshes = 0;
    PlayerPrefsController::onCoinsChanged(world).add([&] { ++refreshes; });

    EXPECT_EQ(prefs->getCoin(), 0);
    prefs->addCoin(10);
    prefs->exceptCoin(0);
    EXPECT_EQ(prefs->getCoin(), 0);
    // One refresh each for addCoin and exceptCoin; reading the balance sends none.
    EXPECT_EQ(refreshes, 2);
}

}  // namespace
