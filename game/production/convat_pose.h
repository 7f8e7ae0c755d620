#pragma once
// Poses an animal by the skeletal animation playing on it: "eat" pecks, dipping the animal
// forward and down in a steady beat; "stand" keeps it at rest. Only its position moves, so the
// picture is never painted again at another size or angle.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class SkeletonAnimation;
}

class ConvatPose : public eng::ComponentT<ConvatPose> {
  public:
    static constexpr const char* kTypeName = "ConvatPose";

    float peckForward = 0.04f;  // world units at the bottom of a peck
    float peckDown = 0.07f;
    float peckPeriod = 0.7f;  // seconds per peck

    void fields(eng::FieldVisitor& v) override {
        v("peckForward", peckForward);
        v("peckDown", peckDown);
        v("peckPeriod", peckPeriod);
    }
    void awake() override;
    void update() override;

  private:
    eng::SkeletonAnimation* skeleton_ = nullptr;
    eng::Vec3 rest_;
};
