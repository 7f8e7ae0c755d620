// The seed bar and planting, driven by pointer events through the input queue.
#include <cmath>

#include "engine/ui/ui_label.h"
#include "game/land/dialog_caytrong.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/instane_hatgiong.h"
#include "game/land/thongtin_hatgiong.h"
#include "tests/game_land/land_fixture.h"

namespace land_test {
namespace {

// Builds a farm and plants through simulated pointer input, either by tapping a seed button or by
// pulling a seed out of the bar and dragging it over plots. A tap on an empty plot opens the bar
// of its kind, and the button there leads to a crop, a price and a required land level. Events go
// through the input queue, so a frame() has to follow them before their effect can be checked.
// Results are read from the plot's state, the coins and the farm record. Further tests check the
// card texts, the crop-to-button mapping and the pull window directly.
struct Planting : LandFixture {
    Planting() {
        buildFarm();
        frame();
    }
    eng::Vec3 at(int idOdat) { return plot(idOdat)->transform().position(); }
    // Taps an empty plot (its seed bar opens), then taps the seed button for the crop.
    void plantByTaps(int idOdat, int bar, int child) {
        tap(at(idOdat));
        // A fatal assertion leaves only this helper. The calling test still goes on to its own
        // checks.
        ASSERT_TRUE(hub->seedBar.panelHatgiong->activeSelf());
        eng::Vec2 b = centreOf(*seedButton(bar, child));
        pressScreen(b);
        frame();
        releaseScreen(b);
        frame();
    }
    eng::GameObject* seedObject() { return world.findByTag("hatgiong"); }
};

TEST_F(Planting, ExactlyEnoughCoinsIsEnough) {
    const int price = item(1).giamua;
    setCoins(price);
    plantByTaps(0, 0, 1);
    EXPECT_EQ(plot(0)->ttodat, "caypt");
    EXPECT_EQ(plot(0)->idCay, 1);
    EXPECT_EQ(coins(), 0);
    ASSERT_EQ(api->data.cayOdatList.size(), 1u);
    // The record keeps the plot id, the crop id and the planting time. No remaining time is
    // stored; a plot works it out from the start when it is created.
    EXPECT_EQ(api->data.cayOdatList[0], (CayOdat{0, 1, Until::timeNow()}));
}

TEST_F(Planting, TooFewCoinsPlantsNothing) {
    const int price = item(1).giamua;
    // One coin below the price, the other side of the limit from the test above.
    setCoins(price - 1);
    plantByTaps(0, 0, 1);
    EXPECT_EQ(plot(0)->ttodat, "null");
    EXPECT_EQ(coins(), price - 1);
    EXPECT_TRUE(api->data.cayOdatList.empty());
    EXPECT_NE(world.findByName("objText"), nullptr);  // "Not enough gold"
}

TEST_F(Planting, TheBarOfTheTappedKindOpens) {
    // Plot 100 is of the second kind, "odat2", whose seeds are in bar 1.
    tap(at(100));
    EXPECT_TRUE(hub->seedBar.barHatgiong[1]->activeSelf());
    EXPECT_FALSE(hub->seedBar.barHatgiong[0]->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    EXPECT_EQ(Until::flags(world).tagOdat, "odat2");
}

TEST_F(Planting, SeedsAboveTheLandLevelAreLocked) {
    setCoins(1000);
    tap(at(0));
    // Child 5 plants crop 5, which needs land level 1; the plot is at level 0.
    eng::GameObject* locked = seedButton(0, 5);
    const auto* seed = locked->getComponent<InstaneHatgiong>();
    // Guards the test's assumption about the crop data: if crop 5 no longer needed level 1, the
    // checks below would mean nothing.
    ASSERT_EQ(seed->levelUnlock, 1);
    EXPECT_TRUE(seed->objLock->activeSelf());
    EXPECT_FALSE(seed->objNormal->activeSelf());
    EXPECT_EQ(seed->txtLock->text, Until::checkLanguage() ? "Mở khóa cấp 1" : "Unlock Level 1");
    // Child 4 is open at level 0, so the lock begins exactly between two neighbouring buttons.
    const auto* open = seedButton(0, 4)->getComponent<InstaneHatgiong>();
    EXPECT_FALSE(open->objLock->activeSelf());
    EXPECT_TRUE(open->objNormal->activeSelf());
    eng::Vec2 b = centreOf(*locked);
    pressScreen(b);
    frame();
    releaseScreen(b);
    frame();
    EXPECT_EQ(plot(0)->ttodat, "null");
    EXPECT_EQ(coins(), 1000);
}

// Every card of the three bars names its crop and how long it grows, in the game's language,
// whether the seed is open or locked.
TEST_F(Planting, SeedCardsNameTheCropAndItsGrowingTime) {
    for (const char* lang : {"vi", "en"}) {
        SCOPED_TRACE(lang);
        eng::setLanguageOverride(lang);
        for (int bar = 0; bar < 3; ++bar) {
            hub->seedBar._showBarshopcaytrong(bar == 0   ? "odat"
                                              : bar == 1 ? "odat2"
                                                         : "odat3",
                                              true, 0);
            frame();
            const eng::GameObject* content = hub->seedBar.barHatgiong[bar]->find("Scroll/Content");
            int cards = 0;
            for (const auto& card : content->children()) {
                SCOPED_TRACE(card->name);
                const auto* seed = card->getComponent<InstaneHatgiong>();
                const auto* info = card->getComponent<ThongtinHatgiong>();
                // Children without a seed component are not cards. Skipping them is harmless
                // because the cards are counted and checked after the loop.
                if (!seed) continue;
                ++cards;
                ASSERT_NE(info, nullptr);
                const NongSan& crop = item(seed->idhatgiong);
                // The first letter of the language code picks both the name and the time units:
                // "vi" takes nameV, "en" takes nameE.
                EXPECT_EQ(info->txtTen->text, lang[0] == 'v' ? crop.nameV : crop.nameE);
                EXPECT_EQ(info->txtThoigian->text,
                          ThongtinHatgiong::growingTime(crop.timept, lang[0] == 'v'));
            }
            // Keeps an empty or badly filled bar from passing unnoticed, since the loop would then
            // have checked nothing. At least five cards are needed.
            EXPECT_GT(cards, 4);
            hub->seedBar._showBarshopcaytrong("", false, 0);
            frame();
        }
    }
    eng::setLanguageOverride("");
}

TEST(SeedCardTime, LargestTwoUnitsWithoutAZeroOne) {
    // A zero unit is dropped, so 3600 gives "1h" and not "1h0m", and anything past the second unit
    // is cut: 3661 is 1 h 1 min 1 s and gives "1h1m". Zero seconds still gives "0s". Vietnamese
    // differs in the letter for minutes, p.
    const struct {
        int seconds;
        const char *en, *vi;
    } cases[] = {{0, "0s", "0s"},        {45, "45s", "45s"}, {60, "1m", "1p"},
                 {90, "1m30s", "1p30s"}, {3600, "1h", "1h"}, {5400, "1h30m", "1h30p"},
                 {3661, "1h1m", "1h1p"}, {10800, "3h", "3h"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ThongtinHatgiong::growingTime(c.seconds, false), c.en);
        EXPECT_EQ(ThongtinHatgiong::growingTime(c.seconds, true), c.vi);
    }
}

TEST(SeedButtonMapping, ChildIndexByPlotKind) {
    // Crops 9 and 15 are both child 2, each in the bar of its own kind. Crop 4 in the first bar
    // and crop 13 in the second keep their id as the index.
    EXPECT_EQ(DialogCaytrong::getIdMapTfContent("odat2", 9), 2);
    EXPECT_EQ(DialogCaytrong::getIdMapTfContent("odat3", 15), 2);
    EXPECT_EQ(DialogCaytrong::getIdMapTfContent("odat", 4), 4);
    EXPECT_EQ(DialogCaytrong::getIdMapTfContent("odat2", 13), 13);
}

// Each distance is measured from the button's centre in world units, not from the previous pointer
// position. spawns tells whether a seed hangs on the pointer after the second move.
struct PullCase {
    float firstDy, secondDy;
    bool spawns;
};
// The two pulls' heights in hundredths of a unit.
std::string pullName(const PullCase& c) {
    // Test names may hold only letters, digits and underscores, so the distances become whole
    // numbers: 0.15 and 0.29 give "Up15Then29".
    auto cents = [](float dy) { return std::to_string(std::lround(dy * 100)); };
    return "Up" + cents(c.firstDy) + "Then" + cents(c.secondDy);
}
void PrintTo(const PullCase& c, std::ostream* os) {
    *os << pullName(c);
}
class PullOut : public Planting, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullOut, SpawnsOnlyInsideTheWindow) {
    const PullCase& c = GetParam();
    tap(at(0));
    eng::Vec2 b = centreOf(*seedButton(0, 1));
    // Converts the distances of the cases from world units to the pixels that pointer events use.
    const float ppu = eng::Camera::of(world).pixelsPerUnit();
    pressScreen(b);
    frame();
    moveScreen({b.x, b.y - c.firstDy * ppu});
    frame();
    moveScreen({b.x, b.y - c.secondDy * ppu});
    frame();
    EXPECT_EQ(seedObject() != nullptr, c.spawns);
    EXPECT_EQ(Until::flags(world).checkInstanHatgiong, c.spawns);
    releaseScreen({b.x, b.y - c.secondDy * ppu});
    frame();
    // Whether or not a seed came out, two frames after the release neither the object nor the flag
    // may be left.
    frame();
    EXPECT_EQ(seedObject(), nullptr);
    EXPECT_FALSE(Until::flags(world).checkInstanHatgiong);
}

// The window runs from 0.3 to 2.0. In the first case both moves stay below it, in the next two the
// second move lands inside, and in the last the pointer jumps from 0.25 to 2.3 without ever being
// seen inside, so nothing spawns.
INSTANTIATE_TEST_SUITE_P(VerticalDistance, PullOut,
                         ::testing::Values(PullCase{0.15f, 0.29f, false},
                                           PullCase{0.2f, 1.0f, true}, PullCase{0.2f, 1.95f, true},
                                           PullCase{0.25f, 2.3f, false}),
                         [](const auto& info) { return pullName(info.param); });

TEST(PullWindow, BothEndsExcluded) {
    EXPECT_FALSE(InstaneHatgiong::inPullWindow(0.3f));
    EXPECT_TRUE(InstaneHatgiong::inPullWindow(0.31f));
    EXPECT_TRUE(InstaneHatgiong::inPullWindow(1.99f));
    EXPECT_FALSE(InstaneHatgiong::inPullWindow(2.0f));
}

TEST_F(Planting, OneSeedPlantsEveryEmptyPlotOfItsKindItCrosses) {
    setCoins(1000);
    const int price = item(1).giamua;
    tap(at(0));
    eng::Vec2 b = centreOf(*seedButton(0, 1));
    const float ppu = eng::Camera::of(world).pixelsPerUnit();
    pressScreen(b);
    frame();
    // 0.4 lies inside the pull window, so this single move brings the seed out.
    moveScreen({b.x, b.y - 0.4f * ppu});
    frame();
    ASSERT_NE(seedObject(), nullptr);
    // Over three ordinary plots and one plot of the second kind, a few frames each.
    for (int id : {0, 1, 2, 100, 0}) {
        // Plot 0 comes up twice. On the second visit it is already planted and must not be planted
        // or charged again.
        move(at(id));
        frame();
        frame();
        frame();
    }
    release(at(0));
    frame();
    for (int id : {0, 1, 2}) {
        EXPECT_EQ(plot(id)->ttodat, "caypt") << id;
        EXPECT_EQ(plot(id)->idCay, 1) << id;
    }
    EXPECT_EQ(plot(100)->ttodat, "null");
    // Three plots are paid for out of five visits: plot 100 is of another kind and the return to
    // plot 0 costs nothing.
    EXPECT_EQ(coins(), 1000 - 3 * price);
    EXPECT_EQ(api->data.cayOdatList.size(), 3u);
}

}  // namespace
}  // namespace land_test
