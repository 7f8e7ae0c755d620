/*
 * Checks the shared random generator: seeding makes its draws repeatable, and each kind of range
 * keeps its bounds. All draws come from one process-wide state, so each test seeds first.
 */
#include "engine/services/random.h"

#include <gtest/gtest.h>

#include <set>

namespace eng {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<float> values;
        // Mixes the three kinds of draw, so the seed must fix their combined order.
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Random::range(0, 1000)));
            values.push_back(Random::range(-5.0f, 5.0f));
            values.push_back(Random::value());
        }
        return values;
    };
    Random::seed(42);
    const auto first = draw();
    Random::seed(42);
    EXPECT_EQ(draw(), first);
    Random::seed(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangesExcludeTheirEndAndEmptyRangesAnswerTheStart) {
    Random::seed(7);
    std::set<int> seen;
    // 2000 draws over eight values make a missing one practically impossible, and the fixed seed
    // keeps the result stable.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(10, 18));
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17}));

    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(-3, -2), -3);
}

TEST(RandomTest, FloatRangesStayWithinTheirBounds) {
    Random::seed(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::range(3.0f, 5.0f);
        ASSERT_GE(v, 3.0f);
        // Unlike integer ranges, float ranges may return their end.
        ASSERT_LE(v, 5.0f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace eng
