#pragma once
// The floating timer panel's countdown: the remaining time as text and bar, a buy button that
// finishes at once through the hub, and a speed button. It only displays: the real timer stays
// with the plot or the well, so the panel may vanish at any moment without effect.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class DonghoGame : public eng::ComponentT<DonghoGame> {
  public:
    static constexpr const char* kTypeName = "DonghoGame";
    static constexpr float kHideAfter = 5.0f;

    eng::CompRef<eng::UILabel> txtTime;
    eng::CompRef<eng::UIImage> imgLoad;
    eng::CompRef<eng::UILabel> txtKcpt;
    eng::CompRef<eng::UILabel> txtSpeedTime;
    eng::CompRef<eng::UILabel> txtName;  // what is counting down, set by the spawner
    eng::CompRef<eng::UIButton> btnBuy;
    eng::CompRef<eng::UIButton> btnSpeedTime;
    std::int64_t timeCay = 0;  // set by the spawner
    int kcpt = 0;              // the full instant price, set by the spawner; 0 shows no price
    std::int64_t time = 0;
    bool khoa = false;

    void fields(eng::FieldVisitor& v) override {
        v("txtTime", txtTime);
        v("imgLoad", imgLoad);
        v("txtKcpt", txtKcpt);
        v("txtSpeedTime", txtSpeedTime);
        v("txtName", txtName);
        v("btnBuy", btnBuy);
        v("btnSpeedTime", btnSpeedTime);
    }
    void awake() override;
    void start() override;

    void _Dem(std::int64_t timeLife);
    void tat();
    void _btnBuyClick();
    void _btnSpeedTimeClick();

  private:
    eng::Sequence demthoigian();
    void showFill();
    // The buy button shows what finishing now costs, so the price is known before the press.
    void showPrice();
};
