#pragma once
// A parallax background layer: follows the main camera by parallaxEff in x and by
// 0.5 - parallaxEff in y, from where it started.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MoveBgr : public eng::ComponentT<MoveBgr> {
  public:
    static constexpr const char* kTypeName = "MoveBgr";

    // The camera object; the position followed is the main camera's, which the touch camera
    // controller moves.
    eng::Ref<eng::GameObject> cam;
    float parallaxEff = 0;
    float starpos = 0;
    float starposy = 0;

    void fields(eng::FieldVisitor& v) override {
        v("cam", cam);
        v("parallaxEff", parallaxEff);
    }
    void awake() override;
    void fixedUpdate() override;
};
