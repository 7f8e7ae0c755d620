// A pen through the real farm scene: bought and placed on the grid, filled through its dialog,
// fed from its feed panel, then the farm quits and starts again.
#include "engine/services/clock.h"
#include "game/land/game_manager.h"
#include "game/production/chuong_controller.h"
#include "game/production/mouse_down_convat.h"
#include "game/production/mouse_down_trung.h"
#include "tests/game_layout/layout_fixture.h"

namespace layout_test {
namespace {

constexpr int kHenhouse = 9;  // the hen house's entry in the buildings list
constexpr int kSquare = 2;

struct PenFarm : FarmScene {
    ChuongController* pen() const {
        MoveObj* m = standingOn(kSquare);
        return m ? m->gameObject().getComponent<ChuongController>() : nullptr;
    }
    eng::Vec3 penAt(float dx, float dy) const {
        eng::Vec3 p = pen()->transform().position();
        return {p.x + dx, p.y + dy, 0};
    }
    void tapAt(eng::Vec3 p) {
        press(p);
        release(p);
    }
    int shownAnimals() const {
        int n = 0;
        for (const auto& a : pen()->convat) n += a->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<MouseDownTrung*> eggs() const {
        std::vector<MouseDownTrung*> out;
        for (eng::GameObject* o : world->findAllByTag("trung"))
            if (!o->isDestroying()) out.push_back(o->getComponent<MouseDownTrung>());
        return out;
    }
    // The game clock and the world's clock move on together.
    void elapse(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            eng::LocalClock::advanceFixed(1);
            run(1.0f);
        }
    }
};

TEST_F(PenFarm, BoughtFilledFedAndFoundAgainAfterARestart) {
    money = 1000;
    start();
    MoveObj* bought = buy(hub->grid.objNha, kHenhouse);
    drag(at(*bought), squareAt(kSquare));
    tick();
    run(0.5f);
    ASSERT_NE(pen(), nullptr);
    EXPECT_EQ(pen()->idChuong, kSquare);
    EXPECT_EQ(shownAnimals(), 0);
    const long long placed = api->_money;

    for (int i = 0; i < 2; ++i) {
        tapAt(penAt(0, -0.86f));  // the pen's ground, below the animals
        click("PenDialogs/DialogMuaGa/Panel/BtnYes");
        run(0.6f);
    }
    EXPECT_EQ(prefs->getValueGa(kSquare), 2);
    EXPECT_EQ(shownAnimals(), 2);
    const BuyGaConfig& config = *GameManager::Instance(*world)->buyGaConfig;
    EXPECT_EQ(api->_money, placed - 2 * config.priceBuyGa);

    MouseDownConvat* hen = pen()->animal(0);
    tapAt(penAt(0.86f, 0.86f));  // the feed button
    ASSERT_NE(hub->timerPanel.dialogTime.get(), nullptr);
    const eng::Vec3 handle = hub->timerPanel.dialogTime->find("TuiTA")->transform().position();
    drag({handle.x, handle.y, 0}, hen->transform().position(), false);
    run(0.2f);
    release(hen->transform().position());
    // On its way from the panel the bag crosses the other hen: both are fed.
    EXPECT_EQ(hen->trangthai, "phattrien");
    EXPECT_EQ(pen()->animal(1)->trangthai, "phattrien");
    const int feed = hub->feedback.dataNongSan->data.at(hen->idthucan).giamua;
    EXPECT_EQ(api->_money, placed - 2 * config.priceBuyGa - 2 * feed);

    elapse(30);
    restart();
    ASSERT_NE(pen(), nullptr);
    EXPECT_EQ(shownAnimals(), 2);
    hen = pen()->animal(0);
    EXPECT_EQ(hen->trangthai, "phattrien");
    EXPECT_EQ(hen->timeClock, hen->timept - 30);

    elapse(config.timeSanXuatTrungGa - 30);
    ASSERT_EQ(eggs().size(), 2u);
    const long long before = api->_money;
    press(eggs()[0]->transform().position());
    release(eggs()[0]->transform().position());
    EXPECT_EQ(api->_money, before + config.priceTrung);
}

}  // namespace
}  // namespace layout_test
