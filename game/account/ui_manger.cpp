/*
 * Connects the farm scene's account buttons to the portal pages, the referral dialog and logging
 * out. On waking, the component publishes itself for its world and subscribes a handler to each
 * button the scene has bound. The page handlers all go through openPage, which builds an address
 * from the account settings and the user id held by GetAPI. The referral link takes a longer path,
 * because its code comes through a callback and the text is shown by the farm hub's account share.
 */
#include "game/account/ui_manger.h"

#include "engine/core/published.h"
#include "engine/core/world.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_button.h"
#include "game/account/account_texts.h"
#include "game/account/get_api.h"
#include "game/account/hub_account.h"
#include "game/account/portal_links.h"
#include "game/account/settings.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"

VELMORA_GAME_COMPONENT(UIManger)

UIManger* UIManger::Instance(eng::World& world) {
    return eng::published<UIManger>(world);
}

namespace {

// Before any login the id is empty and the pages open with an empty value.
std::string currentUserId(eng::World& world) {
    GetAPI* api = GetAPI::instance(world);
    return api ? api->_userID.value_or("") : std::string();
}

// `page` turns the settings and a user id into an address, so the handlers differ only in the
// function they pass. Without a GetAPI nothing opens.
void openPage(eng::World& world, std::string (*page)(const AccountSettings&, const std::string&)) {
    if (!GetAPI::instance(world)) return;
    eng::system().openUrl(page(accountSettings(), currentUserId(world)));
}

}  // namespace

void UIManger::fields(eng::FieldVisitor& v) {
    v("textVip", textVip);
    v("imageVip", imageVip);
    v("spriteVips", spriteVips);
    v("btnNapTien", btnNapTien);
    v("btnRutTien", btnRutTien);
    v("btnGioiThieu", btnGioiThieu);
    v("btnLSGioiThieu", btnLSGioiThieu);
    v("btnLSGiaoDich", btnLSGiaoDich);
    v("btnLogOut", btnLogOut);
}

void UIManger::awake() {
    // Only the first instance is published. A later one leaves Instance() as it is, yet still
    // subscribes its own buttons below.
    if (!Instance(world())) eng::publish(world(), this);
    if (btnNapTien) btnNapTien->onClick.add(this, &UIManger::OpenLinkNapTien);
    if (btnRutTien) btnRutTien->onClick.add(this, &UIManger::OpenLinkRutTien);
    if (btnGioiThieu) btnGioiThieu->onClick.add(this, &UIManger::OpenLinkGioiThieu);
    if (btnLSGioiThieu) btnLSGioiThieu->onClick.add(this, &UIManger::OpenLinkLSGioiThieu);
    if (btnLSGiaoDich) btnLSGiaoDich->onClick.add(this, &UIManger::OpenLinkLSGiaoDich);
    if (btnLogOut) btnLogOut->onClick.add(this, &UIManger::OnClickBtnLogOut);
}

void UIManger::onDestroy() {
    eng::unpublish(world(), this);
}

void UIManger::OpenLinkNapTien() {
    openPage(world(), portal_links::napTien);
}

void UIManger::OpenLinkRutTien() {
    openPage(world(), portal_links::rutTien);
}

void UIManger::OpenLinkLSGioiThieu() {
    openPage(world(), portal_links::lsGioiThieu);
}

void UIManger::OpenLinkLSGiaoDich() {
    openPage(world(), portal_links::lsGiaoDich);
}

void UIManger::OpenLinkGioiThieu() {
    GetAPI* api = GetAPI::instance(world());
    if (!api) return;
    // The code may arrive after the farm has gone: nothing is shown then.
    api->withReferralCode([self = eng::Ref<UIManger>(this)](const std::string& code) {
        if (!self.get()) return;
        // An empty code means there is no link to build, so the dialog says so instead.
        const std::string text = code.empty()
                                     ? notConnectedText()
                                     : portal_links::gioiThieuShown(accountSettings(), code);
        // The hub's share is looked up when the code arrives, not at the tap, because it is null
        // once the hub has gone.
        if (HubAccount* account = farm(self->world()).account) account->ShowDialogMaGioiThieu(text);
    });
}

void UIManger::EditTextVip(const std::string& text) {
    if (textVip) textVip->text = text;
    // The picture comes from index 1, so with fewer than two sprites the image stays as it was
    // while the label still changes.
    if (imageVip && spriteVips.size() > 1) imageVip->sprite = spriteVips[1];
}

void UIManger::OnClickBtnLogOut() {
    if (eng::TouchCameraController::of(world()))
        eng::TouchCameraController::of(world())->checkCamFollow = false;
    // Clears the open-dialog flag, which would otherwise keep tapsBlocked() true.
    Until::flags(world()).showPanel = false;
    if (GetAPI* api = GetAPI::instance(world())) {
        // The save is started before the account is marked as logged out; keep this order.
        api->SaveDataToServer();
        api->markLoggedOut();
    }
    // Scene 0 is loaded even when there is no GetAPI to save through.
    world().loadScene(0);
}
