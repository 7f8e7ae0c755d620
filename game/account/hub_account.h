#pragma once
// The hub's share of the account: the referral dialog in the farm.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_label.h"
#include "game/core/hub/hub_share.h"

class HubAccount : public HubShare {
  public:
    eng::CompRef<eng::UILabel> txtMaGioiThieu;  // the referral dialog's link

    // Shows the referral link in the referral dialog.
    void ShowDialogMaGioiThieu(const std::string& text);

    // The share's fields, listed by the hub's fields().
    void accountFields(eng::FieldVisitor& v);
};
