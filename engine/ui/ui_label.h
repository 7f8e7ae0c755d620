#pragma once
// A line or block of UTF-8 text drawn inside the control's rectangle.
#include <string>

#include "engine/ui/ui_graphic.h"

namespace eng {

class UILabel : public ComponentT<UILabel, UIGraphic> {
  public:
    static constexpr const char* kTypeName = "UILabel";

    std::string text;
    float fontSize = 24;  // canvas units
    Color color{0, 0, 0, 1};
    std::string alignment = "center";  // "left", "center" or "right"

    UILabel() { raycastTarget = false; }
    void fields(FieldVisitor& v) override;
    void draw(const UIDrawArgs& args) override;
    TextAlign align() const;
};

}  // namespace eng
