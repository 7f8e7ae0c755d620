#pragma once
// Uniform random numbers from one process-wide, seedable source.
#include <cstdint>

namespace eng {

class Random {
  public:
    // The same seed gives the same sequence of every call below. Unseeded, the source starts
    // from std::random_device. Thread safe.
    static void seed(std::uint64_t value);
    // Uniform integer in [minInclusive, maxExclusive); answers minInclusive when the range is
    // empty.
    static int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive]; reversed bounds give a value between them.
    static float range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
};

}  // namespace eng
