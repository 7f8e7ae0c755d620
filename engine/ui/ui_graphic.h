#pragma once
// Base of the controls that draw and can be hit by the pointer (images, labels, input fields).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"
#include "engine/ui/ui_rect.h"

namespace eng {

struct UIDrawArgs {
    RenderDevice& device;
    const UINode& node;
    Rect rect;         // screen pixels
    float alpha;       // of the enclosing groups
    Color tint;        // of the control (a pressed or disabled button)
    float pixelScale;  // screen pixels per canvas unit, for font sizes and radii

    Color apply(Color c) const {
        return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
    }
};

class UIGraphic : public Component {
  public:
    bool raycastTarget = true;
    virtual void draw(const UIDrawArgs& args) = 0;
};

}  // namespace eng
