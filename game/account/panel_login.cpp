/*
 * Passes the typed user name and password to the account client and shows how the login went. A
 * press on OK sets the client's _user, _pass and _action before it calls GetUserID, so the
 * callback is in place when the login starts. The outcome comes back through showOutcome, which
 * writes and colours the text and, on success, starts the delayed hide.
 */
#include "game/account/panel_login.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/account/get_api.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(panelLogin)

void panelLogin::fields(eng::FieldVisitor& v) {
    v("inputUser", inputUser);
    v("inputPass", inputPass);
    v("txtDebug", txtDebug);
    v("btnOk", btnOk);
    v("btnRegister", btnRegister);
    v("successColor", successColor);
}

void panelLogin::awake() {
    if (btnOk) btnOk->onClick.add(this, &panelLogin::OnClickBtnOk);
    if (btnRegister) btnRegister->onClick.add(this, &panelLogin::OnClickBtnRegister);
}

void panelLogin::OnClickBtnOk() {
    GetAPI* api = GetAPI::instance(world());
    if (!api) return;
    api->_user = inputUser ? inputUser->text() : std::string();
    api->_pass = inputPass ? inputPass->text() : std::string();
    // The answer may come after this panel is gone (scene change): it is then dropped.
    api->_action = [self = eng::Ref<panelLogin>(this)](bool success, const std::string& message) {
        if (panelLogin* panel = self.get()) panel->showOutcome(success, message);
    };
    api->GetUserID(api->_user, api->_pass);
}

void panelLogin::OnClickBtnRegister() {
    if (GetAPI::instance(world())) GetAPI::instance(world())->OnClickBtnRegister();
}

void panelLogin::showOutcome(bool success, const std::string& message) {
    if (txtDebug) {
        txtDebug->text = message;
        // Read once, before the colour is first changed: after a success the label holds
        // successColor, and reading it then would show later failures in that colour.
        if (!failColor_) failColor_ = txtDebug->color;
        txtDebug->color = success ? successColor : *failColor_;
    }
    // A panel already hidden, by itself or through a parent, needs no delayed hide.
    if (success && gameObject().activeInHierarchy()) startSequence(delayHide());
}

eng::Sequence panelLogin::delayHide() {
    co_await eng::waitUnscaled(kHideDelaySeconds);
    gameObject().setActive(false);
}
