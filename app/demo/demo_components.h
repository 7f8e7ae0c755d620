#pragma once
// Small behaviours of the demo scene.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace eng {
class UILabel;
}

namespace velmora::app {

// Rocks the object gently about its base, like a plant in the wind.
class Sway : public eng::ComponentT<Sway> {
  public:
    static constexpr const char* kTypeName = "DemoSway";
    float degrees = 4;
    float speed = 1.6f;
    float phase = 0;
    void update() override;
};

// Drifts right and wraps around past the edge of the field (clouds).
class Drift : public eng::ComponentT<Drift> {
  public:
    static constexpr const char* kTypeName = "DemoDrift";
    float speed = 0.3f;
    float minX = -12, maxX = 12;
    void update() override;
};

// A crop that pops when tapped and reports the harvest.
class TapCrop : public eng::ComponentT<TapCrop> {
  public:
    static constexpr const char* kTypeName = "DemoTapCrop";
    std::function<void()> harvested;
    void onPointerDown(const eng::PointerEvent&) override;

  private:
    bool popping_ = false;
};

// Runs the scene's timed sequences: the tractor driving along the path and the butterfly.
class DemoDirector : public eng::ComponentT<DemoDirector> {
  public:
    static constexpr const char* kTypeName = "DemoDirector";
    eng::Ref<eng::GameObject> tractor;
    eng::Ref<eng::GameObject> butterfly;
    void start() override;

  private:
    eng::Sequence drive();
    eng::Sequence flutter();
};

void playEffect(int number, float volume = 1.0f);

}  // namespace velmora::app
