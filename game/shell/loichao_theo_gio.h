#pragma once
// The greeting of the veil the farm opens under: morning, afternoon or evening by the game
// clock's hour, each with its own picture and veil colour. Set each time the veil is shown.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class LoichaoTheoGio : public eng::ComponentT<LoichaoTheoGio> {
  public:
    static constexpr const char* kTypeName = "LoichaoTheoGio";

    enum class Buoi { Sang, Chieu, Toi };  // morning (4-11), afternoon (12-17), evening (18-3)
    static Buoi buoiOf(int hour);
    static std::string_view greeting(Buoi buoi, bool vietnamese);

    eng::CompRef<eng::UIImage> panel;  // the veil
    eng::CompRef<eng::UIImage> icon;
    eng::CompRef<eng::UILabel> text;
    eng::SpriteRef iconSang, iconChieu, iconToi;
    eng::Color mauSang, mauChieu, mauToi;

    void fields(eng::FieldVisitor& v) override;
    void onEnable() override;
};
