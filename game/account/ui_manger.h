#pragma once
// The farm scene's account buttons: the portal pages (top up, withdraw, referral, histories),
// the VIP label and logging out.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class UIManger : public eng::ComponentT<UIManger> {
  public:
    static constexpr const char* kTypeName = "UIManger";
    // The one of its world; null when there is none.
    static UIManger* Instance(eng::World& world);

    eng::CompRef<eng::UILabel> textVip;
    eng::CompRef<eng::UIImage> imageVip;
    std::vector<eng::SpriteRef> spriteVips;
    eng::CompRef<eng::UIButton> btnNapTien;
    eng::CompRef<eng::UIButton> btnRutTien;
    eng::CompRef<eng::UIButton> btnGioiThieu;
    eng::CompRef<eng::UIButton> btnLSGioiThieu;
    eng::CompRef<eng::UIButton> btnLSGiaoDich;
    eng::CompRef<eng::UIButton> btnLogOut;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    void OpenLinkNapTien();
    void OpenLinkRutTien();
    // Shows the referral link in the farm hub's dialog 20.
    void OpenLinkGioiThieu();
    void OpenLinkLSGioiThieu();
    void OpenLinkLSGiaoDich();
    void EditTextVip(const std::string& text);
    void OnClickBtnLogOut();
};
