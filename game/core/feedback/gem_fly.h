#pragma once
// A flying reward icon: carries its icon along a quadratic curve from the flyer to an end anchor,
// speeding up as it goes, shrinking over the last stretch, and removes itself on arrival.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class GemFly : public eng::ComponentT<GemFly> {
  public:
    static constexpr const char* kTypeName = "GemFly";

    int numberPointsGem = 10;
    int indexArrayGem = 0;
    float speed = 2.0f;
    bool isRun = false;
    eng::Ref<eng::GameObject> objGem;
    eng::Ref<eng::GameObject> pointerBottom;
    eng::Ref<eng::GameObject> pointerGem;
    std::vector<eng::Vec3> positionGem;
    bool checkVP = false;
    float scale = 1.0f;

    void fields(eng::FieldVisitor& v) override;
    void onEnable() override;
    void start() override;
    void update() override;

    // Point j-1 (j = 1..n) of the curve from p0 through control p1 to p2, at t = j / n.
    static std::vector<eng::Vec3> sampleCurve(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, int n);
    bool isShrinking() const { return shrinking_; }

  private:
    void samplePath();
    void putIconOnCanvasLayer();
    eng::Sequence waitRun();
    eng::Sequence upSpeed();
    eng::Sequence scaleObj();

    bool shrinking_ = false;
};
