#pragma once
// Tells a tap on a world object from a drag that pans the camera: the press and the release
// must be less than kMaxDistance world units (straight line, all three axes) and less than
// kMaxSeconds apart. A blocked press (a dialog open, the pointer over a screen control...)
// records nothing, so a later release is measured against the last press that was recorded;
// a blocked release is never a tap, and neither is a release before any recorded press.
#include "engine/core/math.h"

namespace eng {

class World;

class TapTest {
  public:
    static constexpr double kMaxDistance = 0.2;
    static constexpr double kMaxSeconds = 0.2;

    void press(Vec3 worldPoint, double time, bool blocked);
    bool release(Vec3 worldPoint, double time, bool blocked) const;

    // At the pointer now: the world point under it, the world's scaled time, and blocked also
    // while the pointer is over a screen control.
    void press(World& world, bool blocked);
    bool release(World& world, bool blocked) const;

    bool recorded() const { return recorded_; }
    Vec3 pressPoint() const { return point_; }
    double pressTime() const { return time_; }

  private:
    bool recorded_ = false;
    Vec3 point_;
    double time_ = 0;
};

}  // namespace eng
