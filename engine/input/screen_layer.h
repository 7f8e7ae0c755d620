#pragma once
// Screen-space controls catch the pointer before world objects. The UI system installed on a
// world becomes that world's layer; the world's pointer router asks it first.
#include <string>

#include "engine/core/math.h"
#include "engine/input/input_events.h"

namespace eng {

class World;

class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    // True when a visible, raycast-target control is under the screen point.
    virtual bool hitTest(Vec2 screen) const = 0;
    // Takes the press when a control is under the point (one hit test): true when it did.
    virtual bool pointerPressed(Vec2 screen) = 0;
    virtual void pointerMoved(Vec2 screen) = 0;
    virtual void pointerReleased(Vec2 screen) = 0;
    virtual void textEntered(const std::string&) {}
    virtual void keyPressed(Key) {}
};

void setScreenLayer(World& world, ScreenLayer* layer);
ScreenLayer* screenLayer(World& world);

}  // namespace eng
