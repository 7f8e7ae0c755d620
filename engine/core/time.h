#pragma once
// Frame clock of the running world. Virtual: it advances only by the frame times the world is
// stepped with, so a test can run an hour of game time in milliseconds.
#include <cstdint>

namespace eng {

struct Time {
    static constexpr float fixedDeltaTime = 0.02f;
    static float time();           // scaled seconds since the world started
    static float deltaTime();      // scaled seconds of this frame (fixedDeltaTime inside a fixed step)
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace eng
