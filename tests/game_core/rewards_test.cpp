// The house's achievements panel and the seven-day reward calendar, on the farm's content, with
// the clock pinned where each case needs it.
#include <string>

#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rewards/dialog_daily.h"
#include "game/core/rewards/dialog_nhachinh.h"
#include "game/core/rewards/item_thanhtich.h"
#include "gameplay_fixture.h"

namespace hub_test {
namespace {

// Pinned before the farm starts, so its start-up sees the date.
struct PinnedClock {
    PinnedClock() { eng::LocalClock::setFixed({2026, 3, 10, 9, 0, 0}); }
    ~PinnedClock() { eng::LocalClock::useSystem(); }
};

struct RewardsTest : PinnedClock, GamePlayScene {
    static constexpr const char* kCalendar = "DailyDialogs/DialogDaily";
    static constexpr const char* kPanel = "AchievementDialogs/DialogThanhtich";

    eng::GameObject* calendar() const { return at(kCalendar); }
    DialogDaily& daily() const { return *calendar()->getComponent<DialogDaily>(); }
    DialogNhachinh& house() const { return *at("Farm/House")->getComponent<DialogNhachinh>(); }
    eng::GameObject* dayButton(int i) const {
        return at(std::string(kCalendar) + "/Panel/Days/Day" + std::to_string(i));
    }
    bool open(int i) const { return dayButton(i)->getComponent<eng::UIButton>()->interactable; }
    float alpha(int i) const { return dayButton(i)->getComponent<eng::CanvasGroup>()->alpha; }
    bool marked(int i) const { return dayButton(i)->find("Received")->activeSelf(); }
    void claim(int i) { press(*dayButton(i)); }
    // The floating text shown last.
    std::string floatingText() const {
        for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it)
            if ((*it)->name == "objText")
                return (*it)->getComponentInChildren<eng::UILabel>()->text;
        return "";
    }
    void on(int year, int month, int day) {
        eng::LocalClock::setFixed({year, month, day, 9, 0, 0});
    }
    void openCalendar() { press("HUD/BtnRewards"); }
    void closeCalendar() {
        press(std::string(kCalendar) + "/Panel/BtnClose");
        run(0.6f);
    }
    void tapHouse() { tapAt(at("Farm/House")->transform().position() + eng::Vec3{0, 1.2f, 0}); }
    // An entry of the list, as the template makes it.
    eng::GameObject& addEntry(int pos, int id, bool completed, float y) {
        eng::GameObject* e = world.spawn(*house().itemtt, house().contentThanhtich.get());
        auto* item = e->getComponent<ItemThanhtich>();
        item->pos = pos;
        item->idthanhtich = id;
        item->dialogNhachinh = &house();
        item->objComplete->setActive(completed);
        e->getComponent<eng::UIRect>()->anchoredPosition.y = y;
        return *e;
    }
};

TEST_F(RewardsTest, EachDaysFirstStartShowsTheCalendarASecondInWhileTodaysGiftIsDue) {
    // A new farm's very first start goes straight to the farm, and counts as today's look.
    run(1.2f);
    EXPECT_FALSE(calendar()->activeSelf());
    EXPECT_EQ(prefs->getDayKiemTraThuong(), 20260310);

    on(2026, 3, 11);
    hub->dialogs.loadPhanthuongngay();
    run(0.8f);
    EXPECT_FALSE(calendar()->activeSelf());
    run(0.3f);
    ASSERT_TRUE(calendar()->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    EXPECT_TRUE(buttonsHidden());
    closeCalendar();
    EXPECT_FALSE(Until::flags(world).showPanel);

    // Later starts: the same day (still unclaimed), and a clock set back, look no more.
    for (int day : {11, 9}) {
        on(2026, 3, day);
        hub->dialogs.loadPhanthuongngay();
        run(1.2f);
        EXPECT_FALSE(calendar()->activeSelf()) << day;
    }
    // The next day it is due again; once claimed, that day's later starts find nothing.
    on(2026, 3, 12);
    hub->dialogs.loadPhanthuongngay();
    run(1.2f);
    ASSERT_TRUE(calendar()->activeSelf());
    claim(0);
    EXPECT_TRUE(marked(0));
}

TEST_F(RewardsTest, OnlyTheNextDayOpensAndEachClaimPaysItsDayOnceThroughTheWholeCycle) {
    openCalendar();
    prefs->setDayNextThuongngay(3);
    daily().refreshButtons();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(open(i), i == 3) << i;
        EXPECT_FLOAT_EQ(alpha(i), i == 3 ? 1.0f : 0.7f) << i;
    }
    prefs->setDayNextThuongngay(0);
    daily().refreshButtons();

    const int rewards[] = {100, 150, 200, 250, 300, 400, 800};
    for (int i = 0; i < 7; ++i) {
        on(2026, 3, 10 + i);
        const int before = prefs->getCoin();
        if (i == 0) {
            claim(1);  // the day after the next one is dimmed: nothing happens
            EXPECT_EQ(prefs->getCoin(), before);
        }
        claim(i);
        EXPECT_EQ(prefs->getCoin(), before + rewards[i]) << "day " << i + 1;
        claim((i + 1) % 7);  // the same day again: refused
        EXPECT_EQ(prefs->getCoin(), before + rewards[i]) << "day " << i + 1;
        EXPECT_EQ(floatingText(), "Today's gift is already yours, come back tomorrow!");
        if (i < 6) {
            EXPECT_TRUE(marked(i));
            EXPECT_TRUE(open(i + 1)) << "refreshed after the claim";
        }
    }
    // Past day 7 the marks are gone and day 1 comes round again.
    EXPECT_EQ(prefs->getDayNextThuongngay(), 0);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(marked(i)) << i;
    on(2026, 3, 17);
    const int before = prefs->getCoin();
    claim(0);
    EXPECT_EQ(prefs->getCoin(), before + 100);
}

TEST_F(RewardsTest, AClockSetBackNeverPaysTwice) {
    openCalendar();
    claim(0);
    const int paid = prefs->getCoin();
    const struct {
        int year, month, day;
        bool due;
    } dates[] = {
        {2026, 3, 10, false},  {2026, 3, 9, false}, {2026, 2, 28, false},  // back a day, a month
        {2025, 12, 31, false}, {2026, 3, 11, true},
    };
    for (const auto& d : dates) {
        on(d.year, d.month, d.day);
        claim(1);
        EXPECT_EQ(prefs->getCoin(), paid + (d.due ? 150 : 0)) << d.month << "/" << d.day;
    }
}

TEST_F(RewardsTest, OnTheFirstOfAMonthAStaleMarkOfThatMonthIsCleared) {
    run(1.2f);
    on(2026, 4, 1);
    prefs->setDayGame(5, 4, 2026);  // left over from a clock once set ahead
    hub->dialogs.loadPhanthuongngay();
    run(1.2f);
    EXPECT_TRUE(calendar()->activeSelf());
    EXPECT_EQ(prefs->getDayGame(4, 2026), 0);
}

TEST_F(RewardsTest, TheHouseOpensTheEmptiedAchievementsAndOnlyWhenNoDialogIsOpen) {
    openCalendar();
    ASSERT_TRUE(Until::flags(world).showPanel);
    tapHouse();
    EXPECT_FALSE(at(kPanel)->activeSelf());
    closeCalendar();

    addEntry(0, 0, false, -10);
    eng::LogCapture log;
    hub->dialogs.checkthanhtich();
    frame();
    EXPECT_TRUE(log.contains("=======>checkThanhtich"));
    EXPECT_TRUE(house().contentThanhtich->children().empty());

    tapHouse();
    EXPECT_TRUE(at(kPanel)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    press(std::string(kPanel) + "/Panel/BtnClose");
    run(0.6f);
    EXPECT_FALSE(at(kPanel)->activeSelf());
    EXPECT_FALSE(Until::flags(world).showPanel);
}

TEST_F(RewardsTest, AnEntryIsClaimedOnlyWhenCompletedAndNoCoinsChange) {
    addEntry(0, 2, false, -10);
    eng::GameObject& done = addEntry(1, 3, true, -130);
    tapHouse();
    EXPECT_FLOAT_EQ(house().contentThanhtich->getComponent<eng::UIRect>()->anchoredPosition.y,
                    130.0f);  // the list starts at the completed entry
    const int coins = prefs->getCoin();

    house().btnThanhTichClick(0, 2);
    frame();
    EXPECT_EQ(floatingText(), "Please complete the request");

    done.getComponent<eng::UIButton>()->click();
    run(0.1f);
    EXPECT_TRUE(house().btnShowThanhtich->activeSelf());
    run(0.2f);
    EXPECT_FALSE(house().btnShowThanhtich->activeSelf());
    EXPECT_EQ(floatingText(), "Received: 40 exp");
    EXPECT_TRUE(house().contentThanhtich->children().empty());
    EXPECT_EQ(prefs->getCoin(), coins);
}

}  // namespace
}  // namespace hub_test
