#pragma once
// A picture (or, without a sprite, a plain coloured panel with optional rounded corners).
// fillAmount below 1 shows only the left part of it: bars and gauges.
#include "engine/ui/ui_graphic.h"

namespace eng {

class UIImage : public ComponentT<UIImage, UIGraphic> {
  public:
    static constexpr const char* kTypeName = "UIImage";

    SpriteRef sprite;
    Color color;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    float cornerRadius = 0;  // canvas units; for panels without a sprite

    void fields(FieldVisitor& v) override;
    void draw(const UIDrawArgs& args) override;
    // Sizes the control to the sprite's natural pixel size (one canvas unit per pixel).
    // False when there is no sprite, no device or the device does not know the picture.
    bool setNativeSize();
};

}  // namespace eng
