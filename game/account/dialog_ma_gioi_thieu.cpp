#include "game/account/dialog_ma_gioi_thieu.h"

#include "engine/core/game_object.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_button.h"
#include "game/account/get_api.h"
#include "game/account/portal_links.h"
#include "game/account/settings.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(DialogMaGioiThieu)

void DialogMaGioiThieu::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, &DialogMaGioiThieu::OnClickBtnCopy);
}

void DialogMaGioiThieu::OnClickBtnCopy() {
    // Only a link with the referral code is copied: the dialog reads the code before it opens.
    GetAPI* api = GetAPI::instance(world());
    const bool known = api && !api->referralCode().empty();
    eng::system().setClipboard(
        known ? portal_links::gioiThieuCopied(accountSettings(), api->referralCode())
              : std::string());
}
