/*
 * Checks TapTest, which decides whether a press and a release make a tap: both must be unblocked
 * and close together in space and time. The table covers the thresholds, and the later tests cover
 * what a blocked press or release leaves behind.
 */
#include "engine/input/tap_test.h"

#include <gtest/gtest.h>

namespace {

struct TapCase {
    const char* name;
    double seconds;
    eng::Vec3 moved;
    bool tap;
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

struct TapThresholdTest : ::testing::TestWithParam<TapCase> {};

TEST_P(TapThresholdTest, PressAndReleaseMustBeCloseInSpaceAndTime) {
    const TapCase& c = GetParam();
    eng::TapTest t;
    t.press({0, 0, 0}, 10.0, false);
    EXPECT_EQ(t.release(c.moved, 10.0 + c.seconds, false), c.tap);
}

// Distance is measured in three dimensions with 0.2 itself excluded. Steps of 0.1 on each axis
// give 0.173 and pass; steps of 0.12 give 0.208 and fail, though without depth they would be
// 0.170.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, TapThresholdTest,
    ::testing::Values(TapCase{"Quick", 0.0, {0, 0, 0}, true},
                      TapCase{"JustUnderBoth", 0.19, {0.19f, 0, 0}, true},
                      TapCase{"TimeAtLimit", 0.2, {0, 0, 0}, false},
                      TapCase{"DistanceAtLimit", 0.0, {0.2f, 0, 0}, false},
                      TapCase{"DistanceAtLimitInY", 0.19, {0, -0.2f, 0}, false},
                      TapCase{"DiagonalUnder", 0.1, {0.1f, 0.1f, 0.1f}, true},
                      TapCase{"DepthCounts", 0.1, {0.12f, 0.12f, 0.12f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapTest, ABlockedPressRecordsNothing) {
    eng::TapTest t;
    t.press({0, 0, 0}, 0.0, true);
    EXPECT_FALSE(t.recorded());
    EXPECT_FALSE(t.release({0, 0, 0}, 0.05, false));

    // Measured against the last recorded press, so normally rejected by the time test.
    t.press({0, 0, 0}, 1.0, false);
    t.press({0, 0, 0}, 5.0, true);
    // The blocked press leaves the earlier time in place, so the release at 5.05 counts as 4.05
    // seconds after the press.
    EXPECT_DOUBLE_EQ(t.pressTime(), 1.0);
    EXPECT_FALSE(t.release({0, 0, 0}, 5.05, false));
}

TEST(TapTest, ABlockedReleaseIsNoTap) {
    eng::TapTest t;
    t.press({0, 0, 0}, 1.0, false);
    EXPECT_FALSE(t.release({0, 0, 0}, 1.05, true));
    // A blocked release does not use up the press.
    EXPECT_TRUE(t.release({0, 0, 0}, 1.05, false));
}

}  // namespace
