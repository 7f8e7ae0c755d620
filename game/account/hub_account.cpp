/*
 * Hands the referral text and the hub's own label to the free function that opens the dialog;
 * without a dialog 20 the call does nothing.
 */
#include "game/account/hub_account.h"

#include "game/account/referral_dialog.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_dialogs.h"

void HubAccount::accountFields(eng::FieldVisitor& v) {
    v("txtMaGioiThieu", txtMaGioiThieu);
}

void HubAccount::ShowDialogMaGioiThieu(const std::string& text) {
    // The leading :: is needed below: unqualified, the name would find this method instead of the
    // free function.
    if (eng::GameObject* d = farm(world()).dialogs->dialogAt(kDialogMaGioiThieu))
        ::ShowDialogMaGioiThieu(*d, txtMaGioiThieu.get(), text);
}
