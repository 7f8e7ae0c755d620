#pragma once
// What a seed card tells the player before planting: the crop's name and how long it grows,
// from the crop catalogue, in the game's language. Sits on a seed button beside its
// InstaneHatgiong and fills its two labels whenever the card is shown.
#include <string>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/ui/ui_label.h"
#include "game/catalogue/data_nong_san.h"

class ThongtinHatgiong : public eng::ComponentT<ThongtinHatgiong> {
  public:
    static constexpr const char* kTypeName = "ThongtinHatgiong";

    eng::AssetRef<DataNongSan> dataNongSan;
    eng::CompRef<eng::UILabel> txtTen;       // the crop's name
    eng::CompRef<eng::UILabel> txtThoigian;  // its growing time

    void fields(eng::FieldVisitor& v) override {
        v("dataNongSan", dataNongSan);
        v("txtTen", txtTen);
        v("txtThoigian", txtThoigian);
    }
    void onEnable() override;

    // "45s", "1m", "1m30s", "2h", "1h30m": the largest two units, a zero one left out.
    // Vietnamese writes minutes "p" (phút): "1p30s", "1h30p".
    static std::string growingTime(int seconds, bool vietnamese);
};
