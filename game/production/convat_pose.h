#pragma once
// Poses an animal's picture by the skeletal animation playing on it: "eat" dips the head to the
// ground in a steady peck, "stand" breathes slowly. The picture is the object carrying this.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class SkeletonAnimation;
}

class ConvatPose : public eng::ComponentT<ConvatPose> {
  public:
    static constexpr const char* kTypeName = "ConvatPose";

    float eatTilt = 14.0f;   // degrees at the bottom of a peck
    float eatPeriod = 0.7f;  // seconds per peck
    float standPeriod = 2.4f;

    void fields(eng::FieldVisitor& v) override {
        v("eatTilt", eatTilt);
        v("eatPeriod", eatPeriod);
        v("standPeriod", standPeriod);
    }
    void awake() override;
    void update() override;

  private:
    eng::SkeletonAnimation* skeleton_ = nullptr;
    eng::Vec3 restScale_;
    bool rested_ = false;
};
