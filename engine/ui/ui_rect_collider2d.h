#pragma once
// A collider that covers a screen control: the box of its UIRect's rectangle on screen, mapped
// into the world through the main camera. World objects dragged over a dialog (a product pulled
// onto a production slot) overlap it where the player sees the control. The object's own
// transform is not used: screen controls are laid out by their UIRect.
#include "engine/physics/collider2d.h"

namespace eng {

class UIRectCollider2D : public ComponentT<UIRectCollider2D, Collider2D> {
  public:
    static constexpr const char* kTypeName = "UIRectCollider2D";

    void buildShape(const Pose2D& pose, Shape2D& out) const override;
    // The corners in the world, so a moved camera or control re-files the shape.
    void shapeInputs(std::vector<float>& out) const override;
    bool followsTransform() const override { return false; }

  private:
    Rect worldRect() const;
};

}  // namespace eng
