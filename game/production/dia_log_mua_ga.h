#pragma once
// The buy-an-animal dialog of a pen (hub dialog 17): shows the price and the pen's count, and
// its confirm button buys one animal for the pen it was opened for.
#include "engine/core/component.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class DiaLogMuaGa : public eng::ComponentT<DiaLogMuaGa> {
  public:
    static constexpr const char* kTypeName = "DiaLogMuaGa";
    static constexpr int kMaxGa = 4;

    int idChuong = 0;
    eng::CompRef<eng::UIButton> btnBuyGa;
    eng::CompRef<eng::UILabel> txtGia;      // the price
    eng::CompRef<eng::UILabel> txtSoluong;  // animals in the pen, of four
    eng::CompRef<eng::UIImage> imgConvat;   // the pen's kind of animal

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override { refresh(); }

    void OnClickBtnBuyGa();
    // Shows the price and the pen's count.
    void refresh();
};
