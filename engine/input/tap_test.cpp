#include "engine/input/tap_test.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace eng {

namespace {
// Times and positions arrive rounded (a clock summed from frame times, float coordinates), so
// a press exactly at a limit can land a hair under it; these margins keep it outside.
constexpr double kSecondsMargin = 1e-6;
constexpr double kDistanceMargin = 1e-5;

double distance3(Vec3 a, Vec3 b) {
    double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

void TapTest::press(Vec3 worldPoint, double time, bool blocked) {
    if (blocked) return;
    recorded_ = true;
    point_ = worldPoint;
    time_ = time;
}

bool TapTest::release(Vec3 worldPoint, double time, bool blocked) const {
    if (blocked || !recorded_) return false;
    return distance3(point_, worldPoint) < kMaxDistance - kDistanceMargin &&
           time - time_ < kMaxSeconds - kSecondsMargin;
}

void TapTest::press(World& world, bool blocked) {
    press(Input::pointerWorldPosition(world), world.time(),
          blocked || Input::isPointerOverScreenControl(world));
}

bool TapTest::release(World& world, bool blocked) const {
    return release(Input::pointerWorldPosition(world), world.time(),
                   blocked || Input::isPointerOverScreenControl(world));
}

}  // namespace eng
