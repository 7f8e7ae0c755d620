// Harvesting tools pulled out of the bubble above a ripe plot and swept across plots.
#include "tests/game_land/land_fixture.h"

namespace land_test {
namespace {

struct Harvest : LandFixture {
    Harvest() {
        const int longAgo = Until::timeNow() - 100000;
        for (int id : {0, 1, 102, 103}) saveCrop(id, id < 100 ? 1 : 14, longAgo);
        buildFarm();
        setCoins(0);
        frame();
    }
    eng::Vec3 at(int idOdat) { return plot(idOdat)->transform().position(); }
    // Taps the ripe plot, pulls the tool out of its bubble and sweeps it over the plots.
    void sweep(int tapped, std::initializer_list<int> over) {
        tap(at(tapped));
        eng::GameObject* bubble = hub->timerPanel.dialogTime.get();
        ASSERT_NE(bubble, nullptr);
        eng::Vec3 icon = bubble->child(0)->transform().position();
        press(icon);
        frame();
        move(icon + eng::Vec3{0.3f, 0.3f, 0});
        frame();
        for (int id : over) {
            move(at(id));
            frame();
            frame();
            frame();
        }
        release(at(*over.begin()));
        frame();
    }
};

TEST_F(Harvest, TheSickleHarvestsOrdinaryPlotsOnly) {
    sweep(0, {102, 0, 1, 103});
    EXPECT_EQ(plot(0)->ttodat, "null");
    EXPECT_EQ(plot(1)->ttodat, "null");
    EXPECT_EQ(plot(102)->ttodat, "thuhoach");
    EXPECT_EQ(plot(103)->ttodat, "thuhoach");
    EXPECT_EQ(world.findByTag("luoiliem"), nullptr);  // gone with the release
}

TEST_F(Harvest, TheBasketHarvestsTreePlotsOnly) {
    sweep(102, {0, 102, 1});
    EXPECT_EQ(plot(102)->ttodat, "null");
    EXPECT_EQ(plot(0)->ttodat, "thuhoach");
    EXPECT_EQ(plot(1)->ttodat, "thuhoach");
    EXPECT_EQ(plot(103)->ttodat, "thuhoach");
}

TEST_F(Harvest, EachHarvestPaysOneAndAHalfSecondsLater) {
    sweep(0, {0, 1});
    ASSERT_EQ(plot(1)->ttodat, "null");
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(api->data.cayOdatList.size() == 2u);  // the two trees are left
    run(1.2f);
    EXPECT_EQ(coins(), 0);
    run(0.6f);
    EXPECT_EQ(coins(), 2 * item(1).giaban);
}

// The app pauses, loses focus or quits before the delay is over: the coins are paid at once,
// for the save that goes out then, and not a second time when the delay ends.
std::string lifecycleName(eng::Lifecycle e) {
    switch (e) {
        case eng::Lifecycle::Paused:
            return "Paused";
        case eng::Lifecycle::Resumed:
            return "Resumed";
        case eng::Lifecycle::FocusLost:
            return "FocusLost";
        case eng::Lifecycle::FocusGained:
            return "FocusGained";
        case eng::Lifecycle::Quitting:
            return "Quitting";
    }
    return "Unknown";
}
class HarvestThenLeave : public Harvest, public ::testing::WithParamInterface<eng::Lifecycle> {};

TEST_P(HarvestThenLeave, PaysWhatIsStillDueAtOnce) {
    sweep(0, {0, 1});
    ASSERT_EQ(coins(), 0);
    eng::notifyLifecycle(GetParam());
    EXPECT_EQ(coins(), 2 * item(1).giaban);
    run(2.0f);
    EXPECT_EQ(coins(), 2 * item(1).giaban);
}

INSTANTIATE_TEST_SUITE_P(Events, HarvestThenLeave,
                         ::testing::Values(eng::Lifecycle::Paused, eng::Lifecycle::FocusLost,
                                           eng::Lifecycle::Quitting),
                         [](const auto& info) { return lifecycleName(info.param); });

TEST_F(Harvest, ASecondRipePlotReplacesTheBubble) {
    tap(at(0));
    eng::GameObject* first = hub->timerPanel.dialogTime.get();
    ASSERT_NE(first, nullptr);
    tap(at(102));
    eng::GameObject* second = hub->timerPanel.dialogTime.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->name, "cvGiothuhoach");
    run(5.1f);
    EXPECT_EQ(hub->timerPanel.dialogTime.get(), nullptr);
}

}  // namespace
}  // namespace land_test
