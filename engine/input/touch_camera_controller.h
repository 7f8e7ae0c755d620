#pragma once
// Pans and zooms its world's camera by touch: dragging moves the camera so the world follows the
// finger, pinches and the wheel change orthographicSize within [minSize, maxSize], and the
// camera's centre stays inside [boundsMin, boundsMax]. While checkCamFollow is set (a dialog is
// open, an object is being dragged or placed) dragging does not pan; zooming still works. A
// press that a screen control caught never pans, nor do drags with two or more fingers down.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class TouchCameraController : public ComponentT<TouchCameraController> {
  public:
    static constexpr const char* kTypeName = "TouchCameraController";
    // The controller of the world's scene, for game code that locks panning; null without one.
    static TouchCameraController* of(World& world);

    bool checkCamFollow = false;
    float minSize = 2.0f;
    float maxSize = 10.0f;
    Vec2 boundsMin{-50, -50};
    Vec2 boundsMax{50, 50};
    float wheelZoomStep = 0.5f;  // orthographicSize change per wheel unit

    TouchCameraController() = default;
    TouchCameraController(const TouchCameraController& o);
    ~TouchCameraController() override;

    void fields(FieldVisitor& v) override {
        v("checkCamFollow", checkCamFollow);
        v("minSize", minSize);
        v("maxSize", maxSize);
        v("boundsMin", boundsMin);
        v("boundsMax", boundsMax);
        v("wheelZoomStep", wheelZoomStep);
    }
    void awake() override;
    void onDestroy() override;
    void update() override;

  private:
    void pan();
    void zoom();
    void clamp();

    bool panning_ = false;
    Vec2 last_;
};

}  // namespace eng
