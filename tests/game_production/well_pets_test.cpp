// The well, the pet and the gift balloon on a farm built from the real content: their timers
// across a restart, collecting, the timer panel's instant finish, the balloon's route, gift and
// wait; and the orders board listed by level.
#include <set>

#include "engine/services/random.h"
#include "game/core/timer/dongho_game.h"
#include "game/layout/building_links.h"
#include "game/layout/move_obj.h"
#include "game/production/gieng_controller.h"
#include "game/production/hub_well.h"
#include "game/production/mouse_down_obj_thuhoach.h"
#include "game/production/order_controller.h"
#include "game/production/pets_controll.h"
#include "game/production/qua_khi_cau.h"
#include "tests/game_production/pen_fixture.h"

namespace pen_test {
namespace {

constexpr int kWellSquare = 4;
// The item whose data drives the well: its timept is the filling time and its kcpt the full price
// of an instant finish.
constexpr int kWateringCan = 68;

// A pen farm with 1000 coins and helpers that spawn a well or a pet. Each helper sets its fields
// first and then runs one frame, because the component reads its saved timer in that first frame.
struct Farm : PenFixture {
    Farm() {
        hub->feedback.posKho = world.createObject("posKho");
        setCoins(1000);
    }
    // A well on its square, created as the grid restores one.
    GiengController* spawnWell() {
        eng::GameObject* o = world.spawn(*loader.loadTemplate("gieng"), {1, -3, 0}, 0);
        auto* well = o->getComponent<GiengController>();
        // The saved start is stored by square, so the id has to be in place before the frame
        // below.
        well->idgieng = kWellSquare;
        frame();
        return well;
    }
    PetsControll* spawnPet(int id, bool bought = false) {
        eng::GameObject* o =
            world.spawn(*loader.loadTemplate("pet_" + std::to_string(id)), {-2, -2, 0}, 0);
        auto* pet = o->getComponent<PetsControll>();
        // True marks a pet just bought, whose timer begins now; false restores the timer from the
        // saved data.
        pet->checkInstance = bought;
        frame();
        return pet;
    }
    // The object is gone and made again, as at the next start of the farm.
    template <class T>
    void gone(T* c) {
        // Only the object goes; the preferences and the clock stay. The next spawn therefore sees
        // just what was saved, as after a restart. The frame completes the destruction.
        world.destroy(&c->gameObject());
        frame();
    }
    int wellTime() const { return item(kWateringCan).timept; }
};

TEST_F(Farm, TheWellFillsAcrossARestartIsCollectedOnceAndFillsAgain) {
    GiengController* well = spawnWell();  // never filled: its stored start is 0, so it is full
    EXPECT_EQ(well->trangthai, "thuhoach");
    // The start is written while a full well stands there, so it takes effect only through the
    // respawn that follows.
    prefs->setTimeStarGieng(kWellSquare, Until::timeNow());
    gone(well);
    well = spawnWell();
    EXPECT_EQ(well->trangthai, "phattrien");
    EXPECT_EQ(well->timeClock, wellTime());
    EXPECT_EQ(well->objchothuhoach.get(), nullptr);

    elapse(100);
    gone(well);
    // Only the game clock moves here, while no well exists. With the 100 s before it more than a
    // full filling time has passed, so the restored well is ready in its first frame.
    eng::LocalClock::advanceFixed(wellTime());  // closed until after it filled
    well = spawnWell();
    EXPECT_EQ(well->trangthai, "thuhoach");
    ASSERT_NE(well->objchothuhoach.get(), nullptr);

    // The bubble's item collects it; a second tap finds nothing to collect.
    eng::GameObject* item = well->objchothuhoach->find("Item0");
    ASSERT_TRUE(item->activeInHierarchy());
    // The bubble is removed by the tap itself, without waiting for the well to change its state.
    tap(item->transform().position());
    EXPECT_EQ(well->objchothuhoach.get(), nullptr);
    EXPECT_FALSE(well->checkThuhoach);
    tap(well->transform().position());
    EXPECT_FALSE(well->checkThuhoach);
    // The well starts to fill again about 1.5 s after it was collected, not at once. Running the
    // world does not move the game clock, so the new start can be compared with the present time
    // exactly.
    run(1.6f);
    EXPECT_EQ(well->trangthai, "phattrien");
    EXPECT_EQ(prefs->getTimeStarGieng(kWellSquare), Until::timeNow());
    gone(well);
    well = spawnWell();
    EXPECT_EQ(well->timeClock, wellTime());
}

// A saved start ahead of the clock, as after the device's time was set back, must not lengthen the
// wait. Counting it plainly would give the filling time plus 500 s.
TEST_F(Farm, AStartInTheFutureIsFullAtOnce) {
    prefs->setTimeStarGieng(kWellSquare, Until::timeNow() + 500);
    EXPECT_EQ(spawnWell()->trangthai, "thuhoach");
}

TEST_F(Farm, TheTimerPanelsBuyFinishesTheTappedWellForItsPriceAndItStaysFull) {
    prefs->setTimeStarGieng(kWellSquare, Until::timeNow());
    GiengController* well = spawnWell();
    tap(well->transform().position());
    // The tap stores the well in the hub, and the panel's buy button finishes that one.
    EXPECT_EQ(hub->well.giengController.get(), well);
    eng::GameObject* panel = hub->timerPanel.dialogTime.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->find("Panel/Name")->getComponent<eng::UILabel>()->text,
              say("Giếng nước", "Wells"));
    // No time has passed since the start, so the price is the item's full one.
    const int price = well->getKcpt();
    EXPECT_EQ(price, item(kWateringCan).kcpt);

    // One coin too few: the well must go on filling and the refusal text appear.
    setCoins(price - 1);
    panel->getComponent<DonghoGame>()->_btnBuyClick();
    EXPECT_EQ(well->trangthai, "phattrien");
    EXPECT_EQ(texts(), std::vector<std::string>{say("Không đủ xu", "Not enough coin")});

    // The well is tapped again and the panel is read anew from the hub, rather than used through
    // the pointer from before the refused purchase.
    tap(well->transform().position());
    setCoins(price);
    hub->timerPanel.dialogTime->getComponent<DonghoGame>()->_btnBuyClick();
    frame();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(well->trangthai, "thuhoach");
    // The finish has to be saved as well as shown. If only the live well changed, the respawned
    // one would go back to filling.
    gone(well);
    EXPECT_EQ(spawnWell()->trangthai, "thuhoach");
}

TEST_F(Farm, TheWellsInstantPriceFollowsTheRemainingShare) {
    GiengController* well = spawnWell();
    // T = 300, K = 10 (the watering can).
    for (auto [t, want] : {std::pair{250, 10}, {200, 7}, {120, 5}, {60, 3}, {0, 3}}) {
        // The counter is set directly and no frame runs, so the price comes from the remaining
        // time alone. At 250 of 300 s, 83 %, it is still the full 10; 67 % costs 7, 40 % costs 5
        // and 20 % costs 3. It does not drop to zero even with no time left.
        well->timeClock = t;
        EXPECT_EQ(well->getKcpt(), want) << t;
    }
}

TEST_F(Farm, AWellFromTheShopFillsFromWhenItIsPlacedOnItsSquare) {
    prefs->setTimeStarGieng(0, 777);  // another well's start, on square 0
    eng::GameObject* o = world.spawn(*loader.loadTemplate("gieng"), {1, -3, 0}, 0);
    // The mode is set before the first frame, so the well knows that it is still being placed and
    // neither reads nor overwrites the start stored for square 0.
    o->getComponent<MoveObj>()->setMode(MoveObj::Mode::New);
    frame();
    auto* well = o->getComponent<GiengController>();
    EXPECT_EQ(well->trangthai, "phattrien");
    EXPECT_EQ(well->timeClock, wellTime());
    EXPECT_EQ(prefs->getTimeStarGieng(0), 777);
    // These 10 s pass while the well is still being placed. Confirming it restarts the count, so
    // the full filling time is left afterwards.
    elapse(10);
    building_links::setIdGieng(*o, 7);  // confirmed on square 7
    EXPECT_EQ(prefs->getTimeStarGieng(7), Until::timeNow());
    EXPECT_EQ(well->timeClock, wellTime());
    EXPECT_EQ(building_links::ownUnlockLevel(*o), 1);
}

TEST_F(Farm, AMovedWellTakesItsStartAlong) {
    GiengController* well = spawnWell();
    prefs->setTimeStarGieng(kWellSquare, 1234);
    // Old and new square are equal here. Clearing the old entry after writing the new one would
    // lose the start, so this case has to leave it untouched.
    well->changePosition(kWellSquare, kWellSquare);  // put back where it was
    EXPECT_EQ(prefs->getTimeStarGieng(kWellSquare), 1234);
    well->changePosition(kWellSquare, 9);
    EXPECT_EQ(prefs->getTimeStarGieng(9), 1234);
    // The old square goes back to 0, the value of a well that was never filled, so a later well
    // there does not inherit this start.
    EXPECT_EQ(prefs->getTimeStarGieng(kWellSquare), 0);
}

TEST_F(Farm, APetRestoredAfterARestartKeepsItsTimerAndItsBasketPaysPills) {
    PetsControll* pet = spawnPet(1, true);  // just bought: from now
    EXPECT_EQ(pet->trangthai, "phattrien");
    EXPECT_EQ(prefs->getTTPets(1), "phattrien");
    EXPECT_FALSE(pet->objChothuhoach->activeSelf());

    elapse(60);
    gone(pet);
    pet = spawnPet(1);
    // The 60 s were counted before the pet was removed, and they must come back from the saved
    // start.
    EXPECT_EQ(pet->timeClock, pet->timept - 60);
    tap(pet->transform().position() + eng::Vec3{0, 0.5f, 0});  // counting: its timer display
    eng::GameObject* panel = hub->timerPanel.dialogTime.get();
    ASSERT_NE(panel, nullptr);
    for (const char* hidden : {"Panel/Name", "Panel/Buy", "Panel/Speed"})
        EXPECT_FALSE(panel->find(hidden)->activeSelf()) << hidden;
    EXPECT_TRUE(panel->find("Panel/Time")->activeSelf());
    // The pet's timer display closes by itself; nothing taps it away during these 4.1 s.
    run(4.1f);
    EXPECT_EQ(hub->timerPanel.dialogTime.get(), nullptr);

    // Copied before the pet is destroyed, as its fields cannot be read after that.
    const int period = pet->timept;
    gone(pet);
    // A whole period passes with no pet in the world, so it must come back ready to collect, with
    // its basket shown.
    eng::LocalClock::advanceFixed(period);
    pet = spawnPet(1);
    EXPECT_EQ(pet->trangthai, "thuhoach");
    ASSERT_TRUE(pet->objChothuhoach->activeSelf());
    const eng::Vec3 basket = pet->objChothuhoach->transform().position();
    tap(basket);
    EXPECT_EQ(texts(), std::vector<std::string>{say("+ 3 thuốc tăng trưởng", "+ 3 grow-up pill")});
    // The state is the text "null", not a null pointer. It marks the short pause between
    // collecting and the next period, and it is saved as well.
    EXPECT_EQ(pet->trangthai, "null");
    EXPECT_EQ(prefs->getTTPets(1), "null");
    EXPECT_FALSE(pet->objChothuhoach->activeSelf());
    // The next period begins by itself within these 0.6 s and stores its own start.
    run(0.6f);
    EXPECT_EQ(pet->trangthai, "phattrien");
    EXPECT_EQ(prefs->getTimeStarPets(1), Until::timeNow());
}

TEST(PetReward, PillsByPetKind) {
    // Kinds 0 to 5 have a reward; a kind just outside that range, 6 or -1, gives 0 pills.
    const std::pair<int, int> table[] = {{0, 2}, {1, 3},  {2, 5}, {3, 7},
                                         {4, 9}, {5, 15}, {6, 0}, {-1, 0}};
    for (auto [kind, pills] : table) EXPECT_EQ(PetsControll::getRewars(kind), pills) << kind;
}

// The balloon route of the farm scene: 7 points, the last never used.
struct Balloon : Farm {
    eng::GameObject* route = nullptr;
    Balloon() {
        auto built = loader.buildSceneFile(kContent / "scenes/GamePlay/balloon.json");
        for (auto& r : built) route = world.adopt(std::move(r));
        // The children's order in the scene gives the points their meaning: 0 is where the balloon
        // parks, and 1 to 5 are where it comes in and leaves.
        for (std::size_t i = 0; i < route->childCount(); ++i)
            hub->well.tfKhicau.emplace_back(route->child(i));
        hub->well.objKhicau = loader.loadTemplate("objKhicau");
        hub->well.timeDelayKhicau = 600;
    }
    QuaKhiCau* balloon() const {
        // A balloon already marked for destruction counts as none, so a test does not go on with
        // one that is about to vanish.
        eng::GameObject* b = hub->well.balloon();
        return b && !b->isDestroying() ? b->getComponent<QuaKhiCau>() : nullptr;
    }
    eng::Vec3 point(std::size_t i) const { return route->child(i)->transform().position(); }
    void flyUntilParked() {
        // The limit of 3600 frames ends the loop if the balloon never parks, so a fault shows up
        // as a failed check and not as a hang.
        for (int i = 0; i < 60 * 60 && balloon() && balloon()->vitri != QuaKhiCau::kParked; ++i)
            frame();
    }
    void tapBalloon() { tap(balloon()->transform().position() + eng::Vec3{0, 0.5f, 0}); }
};

TEST_F(Balloon, ANewGameGetsItsFirstBalloonAfterTheDelayAndItParksWithItsGift) {
    // With no start saved yet, the present time is stored and the first balloon has to wait the
    // full delay of 600 s.
    hub->well.startKhicau();
    EXPECT_EQ(prefs->getTimeStarKhicau(), Until::timeNow());
    elapse(599);
    EXPECT_EQ(balloon(), nullptr);
    // The balloon comes at second 600 and this wait ends at 601, which is why its saved start is
    // now - 1.
    elapse(2);
    ASSERT_NE(balloon(), nullptr);
    EXPECT_GE(hub->well.rdvt, 1);
    EXPECT_LE(hub->well.rdvt, 5);
    EXPECT_EQ(prefs->getTimeStarKhicau(), Until::timeNow() - 1);
    // The balloon cannot be tapped while it flies in; its click box is enabled once it is parked.
    EXPECT_FALSE(balloon()->boxClick.front()->enabled());
    flyUntilParked();
    ASSERT_EQ(balloon()->vitri, QuaKhiCau::kParked);
    EXPECT_EQ(balloon()->transform().position(), point(0));
    // This saved flag means that a gift is waiting. It lets a later start of the farm bring the
    // balloon back already parked.
    EXPECT_TRUE(prefs->getChonhanKC());
    EXPECT_TRUE(balloon()->boxClick.front()->enabled());
}

TEST_F(Balloon, TheGiftIsPaidOnceByLevelAndTheBalloonLeavesByAnotherPoint) {
    prefs->setLevel(10);
    prefs->setChonhanKC(1);
    // More than the 600 s delay has passed since that spawn, so the next balloon is already due
    // when this one has gone.
    prefs->setTimeStartKhicau(Until::timeNow() - 1000);  // spawned long ago
    hub->well.startKhicau();  // parked when the game closed: back at once with its gift
    frame();
    ASSERT_NE(balloon(), nullptr);
    ASSERT_EQ(balloon()->vitri, QuaKhiCau::kParked);
    setCoins(0);
    tapBalloon();
    EXPECT_GE(coins(), 500);
    EXPECT_LT(coins(), 800);
    EXPECT_FALSE(prefs->getChonhanKC());
    const int paid = coins();
    // The balloon is still there on its way out, so the second tap can hit it but must not pay
    // again.
    tapBalloon();
    EXPECT_EQ(coins(), paid);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], say(("+ " + std::to_string(paid) + " vàng").c_str(),
                              ("+ " + std::to_string(paid) + " gold").c_str()));
    // This reference follows the first balloon only. Asking the hub again could return its
    // successor, and the loop below would then not notice that the first has gone.
    const eng::Ref<eng::GameObject> first(&balloon()->gameObject());
    for (int i = 0; i < 60 * 60 && first; ++i) frame();
    EXPECT_FALSE(first);
    // Gone 1000 s after the last spawn: the next one comes on the wait's first tick.
    ASSERT_NE(balloon(), nullptr);
    EXPECT_EQ(balloon()->vitri, QuaKhiCau::kArriving);
    EXPECT_EQ(prefs->getTimeStarKhicau(), Until::timeNow());
}

TEST_F(Balloon, TheExitIsNeverTheEntryNorTheLastPoint) {
    std::set<int> exits;
    for (int round = 0; round < 40; ++round) {
        // A fixed seed for each round makes the draws differ between rounds but repeat from run to
        // run.
        eng::Random::seed(static_cast<std::uint64_t>(round));
        hub->well.sinhKhicau();
        QuaKhiCau* b = balloon();
        ASSERT_NE(b, nullptr);
        // Puts the balloon straight into its leaving state, without the flight in and the gift, so
        // that only the choice of an exit is tested.
        b->vitri = QuaKhiCau::kLeaving;
        // An exit of 0 means that none is chosen yet, and one equal to the entry is not accepted
        // either. The loop gives the balloon up to 30 frames to settle on another point.
        for (int i = 0; i < 30 && (b->rdvtdi == 0 || b->rdvtdi == hub->well.rdvt); ++i) frame();
        EXPECT_NE(b->rdvtdi, hub->well.rdvt);
        EXPECT_GE(b->rdvtdi, 1);
        EXPECT_LE(b->rdvtdi, 5);
        exits.insert(b->rdvtdi);
        world.destroy(&b->gameObject());
        frame();
    }
    // Over the 40 rounds every point from 1 to 5 must turn up as an exit, so a choice stuck on a
    // few of them fails.
    EXPECT_EQ(exits.size(), 5u);
}

TEST(BalloonGift, RangeByLevel) {
    for (auto [level, low, high] : {std::tuple{1, 50, 80}, {10, 500, 800}}) {
        // Both bounds grow with the level: 50 and 80 coins at level 1, ten times as much at level
        // 10. The upper bound itself is not paid out, as the gift test expects less than 800.
        EXPECT_EQ(QuaKhiCau::giftLow(level), low);
        EXPECT_EQ(QuaKhiCau::giftHigh(level), high);
    }
}

TEST_F(Farm, TheOrdersBoardListsOneOrderPerLevelAndRefusesToSend) {
    auto built = loader.buildSceneFile(kContent / "scenes/GamePlay/orders.json");
    eng::GameObject* canvas = nullptr;
    for (auto& r : built) canvas = world.adopt(std::move(r));
    auto* board = canvas->getComponent<OrderController>();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->arBtnOrder.size(), 8u);
    auto shown = [&] {
        std::size_t n = 0;
        for (auto& b : board->arBtnOrder) n += b->activeSelf() ? 1 : 0;
        return n;
    };
    // The number of orders equals the level until the eight buttons run out, so level 10 shows 8.
    // The list changes only with load(), which is therefore called after each new level.
    for (auto [level, want] : {std::pair{1, 1u}, {3, 3u}, {10, 8u}}) {
        prefs->setLevel(level);
        board->load();
        EXPECT_EQ(shown(), want) << level;
    }
    run(0.3f);  // order 0 is selected
    EXPECT_EQ(board->idBtnClick, 0);
    EXPECT_EQ(board->txtNameOrder->text, say(board->listOrders[0].nameOrderV.c_str(),
                                             board->listOrders[0].nameOrderE.c_str()));
    board->btnOrderClick(2);
    eng::GameObject* rows = board->itemOrders.get();
    for (std::size_t i = 0; i < rows->childCount(); ++i) {
        const auto& lines = board->listOrders[2].itemOrders;
        // The rows are fixed objects in the scene and are reused for each order. Those beyond the
        // order's lines must be hidden, or they would show goods of another order.
        EXPECT_EQ(rows->child(i)->activeSelf(), i < lines.size()) << i;
        // Rows past the last line have no entry to compare with, so the label is read only inside
        // the list.
        if (i < lines.size()) {
            EXPECT_EQ(rows->child(i)->find("Need")->getComponent<eng::UILabel>()->text,
                      "/" + std::to_string(lines[i].soluong));
        }
    }
    const int before = coins();
    // No goods were put in stock, so sending is refused with a text and the coins stay as they
    // were.
    board->btnSendClick();
    EXPECT_EQ(texts(), std::vector<std::string>{say("Không đủ hàng hóa", "Not enough goods")});
    EXPECT_EQ(coins(), before);
}

}  // namespace
}  // namespace pen_test
