#pragma once
// A line or block of UTF-8 text drawn inside the control's rectangle.
#include <string>

#include "engine/ui/ui_graphic.h"

namespace eng {

class UILabel : public ComponentT<UILabel, UIGraphic> {
  public:
    static constexpr const char* kTypeName = "UILabel";
    // Below this many pixels a text cannot be read: a label scaled down that far (a button
    // shrinking away) draws nothing instead of a speck of letters.
    static constexpr float kSmallestReadablePixels = 4.0f;

    std::string text;
    float fontSize = 24;  // canvas units
    Color color{0, 0, 0, 1};
    std::string alignment = "center";  // "left", "center" or "right"
    // Text that must stay readable over any picture: a ring of this colour around the letters
    // (outlineWidth canvas units wide), and/or a rounded panel fitted to the text with
    // backdropPadding canvas units around it. Transparent colours draw neither.
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
    Color backdrop{0, 0, 0, 0};
    float backdropPadding = 10;

    UILabel() { raycastTarget = false; }
    void fields(FieldVisitor& v) override;
    void draw(const UIDrawArgs& args) override;
    TextAlign align() const;

  private:
    void drawBackdrop(const UIDrawArgs& a, float pixelSize) const;
};

}  // namespace eng
