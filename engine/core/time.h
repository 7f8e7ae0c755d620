#pragma once
// Frame timing shared by every world. The clock itself is the world's (World::time(),
// deltaTime(), frame()): virtual, it advances only by the frame times the world is stepped
// with, so a test can run an hour of game time in milliseconds.
namespace eng {

struct Time {
    static constexpr float fixedDeltaTime = 0.02f;
};

}  // namespace eng
