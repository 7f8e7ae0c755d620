/*
 * Draws uniform integers and floats from one lazily built 64-bit Mersenne Twister, locking its
 * mutex around each draw and reseed.
 */
#include "engine/services/random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace eng {
namespace {

struct RandomState {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

RandomState& state() {
    static RandomState random;
    return random;
}

// Uniform in [0, 1] with both ends reachable: 53 random bits over 2^53 - 1.
double unitInclusive() {
    constexpr std::uint64_t kSteps = (std::uint64_t{1} << 53) - 1;
    std::uint64_t bits;
    {
        std::lock_guard lock(state().mutex);
        // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly, so the largest
        // draw equals kSteps and divides to exactly 1.
        bits = state().engine() >> 11;
    }
    return static_cast<double>(bits) / static_cast<double>(kSteps);
}

}  // namespace

void Random::seed(std::uint64_t value) {
    std::lock_guard lock(state().mutex);
    state().engine.seed(value);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both bounds, hence the -1: range(0, 3) picks 0, 1 or 2. The check
    // above keeps the subtraction from overflowing.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    std::lock_guard lock(state().mutex);
    return pick(state().engine);
}

float Random::range(float minInclusive, float maxInclusive) {
    const double low = minInclusive;
    const double high = maxInclusive;
    // Reversed bounds work too: range(5, 1) with a draw of 0.25 gives 5 - 4 * 0.25 = 4.
    const auto result = static_cast<float>(low + (high - low) * unitInclusive());
    // Rounding to float may step just outside the bounds; keep the promise of the interval.
    return std::clamp(result, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

float Random::value() {
    return range(0.0f, 1.0f);
}

}  // namespace eng
