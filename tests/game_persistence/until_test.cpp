/*
 * Checks the static helpers of Until one by one with small tables of inputs and answers: the
 * game's clock number, camera measures, time texts, prices, factory tags, language and adverts.
 * The fixed clock, the language override and the advert service are set through global calls and
 * would outlast a case. Cases that change them therefore put them back, the clock cases through
 * ClockTest's destructor.
 */
#include "game/base/until.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/services/clock.h"
#include "engine/services/system_services.h"

namespace {

struct ClockTest : ::testing::Test {
    ~ClockTest() override { eng::LocalClock::useSystem(); }
    // Sets the clock and reads it in one go. The year is fixed at 2025, so the leap-day case below
    // sets the clock itself.
    static int at(int month, int day, int hour, int minute, int second) {
        eng::LocalClock::setFixed({2025, month, day, hour, minute, second});
        return Until::timeNow();
    }
};

TEST_F(ClockTest, FifteenthOfMarch) {
    // Each month counts as 30 days, 2592000 s, and the year plays no part.
    EXPECT_EQ(at(3, 15, 10, 20, 30), 3 * 2592000 + 15 * 86400 + 10 * 3600 + 20 * 60 + 30);
}

// Because months count as 30 days, the number jumps where the calendar differs. 31 January is day
// 30 + 31 = 61 and 1 February is day 60 + 1 = 61 too, so the clock falls back by almost a day.
TEST_F(ClockTest, StepsAtTheEndOfAMonthAndYear) {
    // One real second passes at each step.
    EXPECT_EQ(at(2, 1, 0, 0, 0) - at(1, 31, 23, 59, 59), -(86400 - 1));
    // 28 February is day 88 and 1 March is day 91, so one second counts as two days and a second;
    // in a leap year it is one day and a second.
    EXPECT_EQ(at(3, 1, 0, 0, 0) - at(2, 28, 23, 59, 59), 2 * 86400 + 1);
    eng::LocalClock::setFixed({2024, 2, 29, 23, 59, 59});
    const int leapDayEnd = Until::timeNow();
    eng::LocalClock::setFixed({2024, 3, 1, 0, 0, 0});
    EXPECT_EQ(Until::timeNow() - leapDayEnd, 86400 + 1);
    // With no year in the number, New Year goes from day 391 back to day 31.
    EXPECT_EQ(at(1, 1, 0, 0, 0) - at(12, 31, 23, 59, 59), -(361 * 86400 - 1));
}

TEST(UntilTest, SizeFactorByCameraHalfHeight) {
    const struct {
        float halfHeight;
        float factor;
    } cases[] = {{2.5f, 1.0f}, {3.0f, 1.0f}, {3.5f, 1.3f}, {4.0f, 1.6f},
                 {4.5f, 1.6f}, {5.0f, 1.6f}, {5.01f, 1.0f}};
    eng::World world;
    eng::Camera& camera = eng::Camera::of(world);
    const float saved = camera.orthographicSize;
    // The cases sit on the edges: 3.0 still gives 1.0, 4.0 to 5.0 give 1.6, and just above 5 the
    // factor falls back to 1.0.
    for (const auto& c : cases) {
        camera.orthographicSize = c.halfHeight;
        EXPECT_FLOAT_EQ(Until::getSize(world), c.factor) << c.halfHeight;
    }
    camera.orthographicSize = saved;
}

TEST(UntilTest, CenterCameraUsesTheIntegerScreenCentre) {
    eng::World world;
    eng::Camera& camera = eng::Camera::of(world);
    const eng::Camera saved = camera;
    camera.position = {2, 3, -10};
    camera.orthographicSize = 5;
    camera.screenWidth = 101;  // centre 50, half a pixel left of the true middle
    camera.screenHeight = 100;
    const eng::Vec2 centre = Until::centerCamera(world);
    // Half height 5 over 100 pixels makes 10 pixels per unit, so half a pixel is 0.05 and x is
    // 1.95.
    EXPECT_FLOAT_EQ(centre.x, 2.0f - 0.5f / 10.0f);
    EXPECT_FLOAT_EQ(centre.y, 3.0f);
    camera = saved;
}

TEST(UntilTest, TimeTexts) {
    const struct {
        int seconds;
        const char* letter;
        const char* clock;
    } cases[] = {{3725, "1h2m5s", "01:02:05"}, {65, "1m5s", "00:01:05"},
                 {9, "9s", "00:00:09"},        {3600, "1h0m0s", "01:00:00"},
                 {0, "0s", "00:00:00"},        {25 * 3600, "25h0m0s", "25:00:00"},
                 {-5, "0s", "00:00:00"}};
    // The letter form drops leading units that are zero but keeps later ones: 65 gives 1m5s, 3600
    // gives 1h0m0s. Hours run on past 24, and negative times read as 0.
    for (const auto& c : cases) {
        EXPECT_EQ(Until::formatLetter(c.seconds), c.letter) << c.seconds;
        EXPECT_EQ(Until::formatClock(c.seconds), c.clock) << c.seconds;
    }
}

TEST(UntilTest, SpeedUpHalvesAndTakesAtLeastThirtySeconds) {
    const struct {
        int remaining, left;
    } cases[] = {{40, 10}, {20, 0}, {1000, 500}, {61, 31}, {0, 0}};
    // The cut is the larger of half and 30 s, stopping at 0. 40 loses 30 and leaves 10; 61 loses
    // 30 and leaves 31.
    for (const auto& c : cases) EXPECT_EQ(Until::speedUp(c.remaining), c.left) << c.remaining;
}

TEST(UntilTest, InstantPriceLadder) {
    const struct {
        int total, remaining, kcpt, price;
    } cases[] = {{100, 71, 10, 10}, {100, 70, 10, 7}, {100, 50, 10, 5}, {100, 31, 10, 5},
                 {100, 30, 10, 3},  {100, 10, 2, 1},  {100, 0, 0, 1}};
    // The price falls with the share of time left, and an edge belongs to the cheaper step: 71 of
    // 100 pays the full 10, 70 pays 7, 30 pays 3. It is at least 1, even for a full price of 0.
    for (const auto& c : cases)
        EXPECT_EQ(Until::instantPrice(c.total, c.remaining, c.kcpt), c.price)
            << "T=" << c.total << " r=" << c.remaining << " K=" << c.kcpt;
}

TEST(UntilTest, FactoryTagsAreExactAndCaseSensitive) {
    for (const char* tag : {"douong", "thucong", "nuongthit", "lonuong", "maythucan", "maysua",
                            "thomay", "nhamay", "daubep"})
        EXPECT_TRUE(Until::checkTagNhamay(tag)) << tag;
    for (const char* tag : {"Nhamay", "nhamay ", "gieng", "", "chuongga"})
        EXPECT_FALSE(Until::checkTagNhamay(tag)) << tag;
}

TEST(UntilTest, LanguageIsAskedAtEveryCall) {
    eng::setLanguageOverride("vi");
    EXPECT_TRUE(Until::checkLanguage());
    // Changes the language between two calls, so an answer remembered from the first would fail.
    eng::setLanguageOverride("en");
    EXPECT_FALSE(Until::checkLanguage());
    eng::setLanguageOverride("");
}

// An advert service that fails at each show, to prove that showQc lets no exception reach the
// game.
struct ThrowingAdverts : eng::AdvertService {
    void showFullScreen() override { throw std::runtime_error("no network"); }
};

TEST(UntilTest, AdvertFailureIsSwallowed) {
    eng::setAdverts(std::make_unique<ThrowingAdverts>());
    EXPECT_NO_THROW(Until::showQc());
    // Takes the throwing service out again, so that later tests do not meet it.
    eng::setAdverts(nullptr);
}

}  // namespace
