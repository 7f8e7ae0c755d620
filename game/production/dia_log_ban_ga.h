#pragma once
// The sell-an-animal dialog of a pen (hub dialog 18): its confirm button sells one animal of the
// pen it was opened for.
#include "engine/core/component.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class DiaLogBanGa : public eng::ComponentT<DiaLogBanGa> {
  public:
    static constexpr const char* kTypeName = "DiaLogBanGa";

    int idChuong = 0;
    eng::CompRef<eng::UIButton> btnBanGa;
    eng::CompRef<eng::UILabel> txtGia;      // what one animal fetches
    eng::CompRef<eng::UILabel> txtSoluong;  // animals in the pen, of four
    eng::CompRef<eng::UIImage> imgConvat;   // the pen's kind of animal

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override { refresh(); }

    void OnClickBtnBanGa();
    void refresh();
};
