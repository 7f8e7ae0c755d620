// Pens: the laying period and its eggs, buying and selling animals, a pen moved to a new square.
#include "engine/ui/ui_image.h"
#include "tests/game_production/pen_fixture.h"

namespace pen_test {
namespace {

TEST_F(PenFixture, LaysOneBatchPerPeriodForTheShownAnimals) {
    const int period = config().timeSanXuatTrungGa;
    // The saved start lies period - 3 seconds back, so the restored pen has exactly 3 s left of
    // its period.
    savePen(5, 2, Until::timeNow() - (period - 3));
    ChuongController* pen = spawnPen(5);
    EXPECT_EQ(shownAnimals(*pen), 2);
    EXPECT_EQ(pen->timeClock, 3);
    elapse(2);
    EXPECT_TRUE(eggs().empty());
    // The batch comes at second 3 and this wait ends at second 4, so the check does not sit on the
    // very tick of laying.
    elapse(2);
    ASSERT_EQ(eggs().size(), 2u);  // one per shown animal
    EXPECT_NEAR(eggs()[0]->transform().position().y,
                pen->convat[0]->transform().position().y + ChuongController::kEggRise, 1e-4);
    // The next period counts from the moment of laying, second 3 of the 4 elapsed, which is now -
    // 1.
    EXPECT_EQ(api->data.chuongGaList.at(0).timeStart, Until::timeNow() - 1);
    // The second batch is due one period after second 3, one second before this wait ends. The
    // first two eggs were not collected and stay, so the count is 2 + 2.
    elapse(period);
    EXPECT_EQ(eggs().size(), 4u);
}

// Time away is not paid back period by period. Three periods and 7 s have passed, yet three
// animals lay three eggs, not nine, and the 7 s left over are dropped because the saved start
// becomes the present moment.
TEST_F(PenFixture, AfterThreePeriodsClosedOneBatchAndAFullPeriod) {
    const int period = config().timeSanXuatTrungGa;
    savePen(5, 3, Until::timeNow() - 3 * period - 7);
    ChuongController* pen = spawnPen(5);
    EXPECT_EQ(eggs().size(), 3u);
    EXPECT_EQ(pen->timeClock, period);
    EXPECT_EQ(api->data.chuongGaList.at(0).timeStart, Until::timeNow());
}

TEST_F(PenFixture, CountdownTextAndOneCountdownWhateverIsBoughtOrSold) {
    const int period = config().timeSanXuatTrungGa;
    // With a period of 126 s or less the start computed below would not lie in the past, and the
    // expected texts would no longer follow from it.
    ASSERT_GT(period, 126);
    // This leaves 126 s on the countdown. One second later it shows 125 s, which is 2 * 60 + 5, or
    // 00:02:05.
    savePen(5, 1, Until::timeNow() - (period - 126));
    ChuongController* pen = spawnPen(5);
    elapse(1);
    EXPECT_EQ(pen->txtTime->text, "00:02:05");
    // Each refresh must leave the running countdown alone. If a call started one more, the 3 s
    // below would take off more than 3 from 125 and the text would fall under 00:02:02.
    pen->UpdateActiveConvat();  // what a buy or a sale runs
    pen->UpdateActiveConvat();
    elapse(3);
    EXPECT_EQ(pen->txtTime->text, "00:02:02");
}

TEST_F(PenFixture, EggPaysOnceAndFliesAway) {
    // The start is a full period back, so the egg is already there after the pen's first frame.
    savePen(5, 1, Until::timeNow() - config().timeSanXuatTrungGa);
    spawnPen(5);
    ASSERT_EQ(eggs().size(), 1u);
    MouseDownTrung* egg = eggs()[0];
    setCoins(0);
    tap(egg->transform().position());
    // The collected egg still exists while it flies away, so it can be tapped again. The second
    // tap must add nothing to the one egg price.
    tap(egg->transform().position());
    EXPECT_EQ(coins(), config().priceTrung);
    // The egg removes itself after timeWaitDestroy; the extra 0.1 s carries the run past that
    // moment.
    run(egg->timeWaitDestroy + 0.1f);
    EXPECT_TRUE(eggs().empty());
}

// One purchase attempt: the coins and animals at the start, and whether it should succeed.
// Negative coins stand for exactly the configured price, which is not known when the table is
// built.
struct BuyCase {
    const char* what;
    int coins, animals;
    bool bought;
};
// GoogleTest finds this by its name and signature and prints the case's label in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.what;
}
class Buying : public PenFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, BuysUpToFourWhileTheCoinsLast) {
    const BuyCase& c = GetParam();
    savePen(5, c.animals, Until::timeNow());
    ChuongController* pen = spawnPen(5);
    const int price = config().priceBuyGa;
    setCoins(c.coins < 0 ? price : c.coins);
    const int before = coins();
    hub->pens.ShowDialogMuaGa(5);
    // Opening the dialog through the hub skips the tap that makes a pen the current one, so the
    // test sets that reference by hand before pressing Yes.
    Until::flags(world).chuongController.reset(&pen->gameObject());
    click(*dialog(17)->find("Panel/BtnYes"));
    run(1.0f);
    if (c.bought) {
        EXPECT_EQ(coins(), before - price);
        EXPECT_EQ(prefs->getValueGa(5), c.animals + 1);
        EXPECT_EQ(shownAnimals(*pen), c.animals + 1);
        EXPECT_FALSE(dialog(17)->activeSelf());
        EXPECT_FALSE(Until::flags(world).showPanel);
    } else {
        EXPECT_EQ(coins(), before);
        EXPECT_EQ(prefs->getValueGa(5), c.animals);
        EXPECT_TRUE(dialog(17)->activeSelf());
        // A full pen is refused with the same text as too few coins; the already_four case gets
        // here with 1000 coins.
        EXPECT_EQ(texts(), std::vector<std::string>{say("Không đủ xu", "Not enough coin")});
        EXPECT_EQ(textLayers(), std::vector<std::string>{"Canvas"});  // not under the dialog
    }
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The 49 is one coin short only while the configured price is 50, so a new price
// in the content has to be followed here.
INSTANTIATE_TEST_SUITE_P(Pens, Buying,
                         ::testing::Values(BuyCase{"exactly_the_price", -1, 0, true},
                                           BuyCase{"fourth_animal", 1000, 3, true},
                                           BuyCase{"one_coin_short", 49, 0, false},
                                           BuyCase{"already_four", 1000, 4, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PenFixture, TapOnThePenOffersTheBuyDialogOnlyWithRoom) {
    savePen(5, 4, Until::timeNow());
    ChuongController* full = spawnPen(5);
    tap(full->transform().position() + eng::Vec3{0, -0.85f, 0});  // the pen's ground, no animal
    EXPECT_FALSE(dialog(17)->activeSelf());
    // The tap makes the pen the current one even when it is full and no dialog opens.
    EXPECT_EQ(Until::flags(world).chuongController.get(), &full->gameObject());

    // Square 6 has no saved record, so this pen starts with no animals and the dialog reads 0/4.
    // It stands 5 units to the side, so the tap below lands on it and not on the full pen.
    ChuongController* roomy = spawnPen(6, "chuong_ga", {5, -3, 0});
    tap(roomy->transform().position() + eng::Vec3{0, -0.85f, 0});
    EXPECT_TRUE(dialog(17)->activeSelf());
    EXPECT_EQ(dialog(17)->getComponent<DiaLogMuaGa>()->idChuong, 6);
    EXPECT_EQ(dialog(17)->getComponent<DiaLogMuaGa>()->txtSoluong->text, "0/4");
}

// Each kind of pen, tapped after another pen, shows its own animal in both dialogs.
TEST_F(PenFixture, ThePenDialogsShowThePensKindOfAnimal) {
    const struct {
        const char* tpl;
        const char* animal;
    } kinds[] = {{"chuong_bo", "emoji/1f404"},
                 {"chuong_lon", "emoji/1f416"},
                 {"chuong_cuu", "emoji/1f411"},
                 {"chuong_ga", "emoji/1f414"}};
    // Reads the sprite name from a dialog by its index in the hub's list: 17 is the buy dialog, 18
    // the sell dialog.
    const auto icon = [&](int id) {
        return dialog(id)->find("Panel/Icon")->getComponent<eng::UIImage>()->sprite.name;
    };
    int square = 0;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.tpl);
        savePen(square, 1, Until::timeNow());
        ChuongController* pen = spawnPen(square, kind.tpl, {5.0f * square, -3, 0});
        ++square;
        tap(pen->transform().position() + eng::Vec3{0, -0.85f, 0});
        ASSERT_TRUE(dialog(17)->activeSelf());
        EXPECT_EQ(icon(17), kind.animal);
        // The buy dialog is closed and given a second before the next tap, which has to reach the
        // animal itself and open the other dialog.
        hub->pens.HideDialogMuaGa();
        run(1.0f);
        tap(pen->convat[0]->transform().position());
        ASSERT_TRUE(dialog(18)->activeSelf());
        EXPECT_EQ(icon(18), kind.animal);
        hub->pens.HideDialogBanGa();
        run(1.0f);
    }
}

TEST_F(PenFixture, TapOnAnAnimalOffersTheSellDialogAndSellingPays) {
    savePen(5, 2, Until::timeNow());
    ChuongController* pen = spawnPen(5);
    setCoins(0);
    tap(pen->convat[1]->transform().position());
    ASSERT_TRUE(dialog(18)->activeSelf());
    EXPECT_EQ(hub->pens.mouseDownConvat.get(), pen->animal(1));
    EXPECT_EQ(hub->timerPanel.dialogTime.get(), nullptr);  // no timer panel
    click(*dialog(18)->find("Panel/BtnYes"));
    run(1.0f);
    EXPECT_EQ(coins(), config().priceSellGa);
    EXPECT_EQ(prefs->getValueGa(5), 1);
    EXPECT_EQ(shownAnimals(*pen), 1);
    EXPECT_FALSE(dialog(18)->activeSelf());

    // The second sale is opened through the hub without tapping an animal; the square alone is
    // given.
    hub->pens.ShowDialogBanGa(5);
    click(*dialog(18)->find("Panel/BtnYes"));
    run(1.0f);
    EXPECT_EQ(shownAnimals(*pen), 0);
    EXPECT_FALSE(pen->txtTime->gameObject().parent()->activeSelf());  // the countdown panel

    hub->pens.ShowDialogBanGa(5);  // an empty pen sells nothing and the dialog stays
    click(*dialog(18)->find("Panel/BtnYes"));
    run(1.0f);
    // Yes was pressed three times but only two animals existed, so two prices were paid.
    EXPECT_EQ(coins(), 2 * config().priceSellGa);
    EXPECT_TRUE(dialog(18)->activeSelf());
}

// What the placement grid does when a pen is put down on another square, in its order.
TEST_F(PenFixture, MovedPenKeepsItsAnimalsAndTheirCycles) {
    savePen(5, 2, Until::timeNow());
    ChuongController* pen = spawnPen(5);
    // Only animal 1 is fed, so its flag, state and remaining time can be followed through the
    // move.
    pen->animal(1)->_choAn();
    elapse(10);
    // The clock is not advanced after this reading, so the moved animal must show exactly the same
    // value.
    const int left = pen->animal(1)->timeClock;

    pen->setActiveConvat(false);
    frame();
    pen->transform().setPosition({6, -3, 0});
    pen->setActiveConvat(true);
    pen->idChuong = 9;
    prefs->moveChuongGa(5, 9);
    pen->changeAnimail(5, 9);
    frame();

    EXPECT_EQ(shownAnimals(*pen), 2);
    MouseDownConvat* fed = pen->animal(1);
    EXPECT_EQ(fed->idLuoi, 9);
    EXPECT_EQ(fed->trangthai, "phattrien");
    EXPECT_EQ(fed->timeClock, left);
    // The fed flag must be found under the new square and be gone from the old one, where it would
    // otherwise pass to the next pen placed there.
    EXPECT_EQ(prefs->getChoan(9, 1), 1);
    EXPECT_EQ(prefs->getChoan(5, 1), 0);
    EXPECT_EQ(prefs->getTimeStartConvat(5, 1), 0);

    // Old and new square are the same here. A move that writes the new entry and then clears the
    // old one would wipe the data it has just written.
    pen->changeAnimail(9, 9);  // put back on its own square
    EXPECT_EQ(prefs->getChoan(9, 1), 1);
}

}  // namespace
}  // namespace pen_test
