#pragma once
// Sends one pointer press, its moves and its release to whoever caught the press: the screen
// layer when one of its controls is under the press point, else the world object whose
// collider is nearest the camera under the pointer. All later calls of that press go to the
// same receiver, even after the pointer has left it.
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Physics2D;
class World;

class PointerRouter {
  public:
    // Pointer travel (screen pixels) from the press point after which a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    // The world's screen layer and physics decide who catches the press.
    void press(Vec2 screen, World& world);
    void move(Vec2 screen, World& world);
    void release(Vec2 screen, World& world);

    bool caughtByScreen() const { return capture_ == Capture::Screen; }
    // Whether a screen control is under the pointer, once known for this pointer event: a press
    // knows it from catching; after a move or a release (the input forgets it) the first
    // question finds out. Every object that handles one event shares the one hit test.
    std::optional<bool> overScreen() const { return overScreen_; }
    void setOverScreen(std::optional<bool> known) { overScreen_ = known; }
    GameObject* target() const { return target_.get(); }

    // The object whose collider under the world point is nearest the camera (smallest z in
    // front of it); on equal z the collider registered last wins, as later-made objects sit on
    // top. Colliders on the layer "Ignore Raycast" never catch the pointer.
    static GameObject* pick(Physics2D& physics, Vec2 world, float cameraZ);

  private:
    enum class Capture { None, Screen, World };
    template <class F>
    void deliver(F&& call);

    Capture capture_ = Capture::None;
    Ref<GameObject> target_;
    Vec2 pressAt_, last_;
    bool dragging_ = false;
    std::optional<bool> overScreen_;
};

}  // namespace eng
