#pragma once
// The hub's share of the account: the referral dialog in the farm.
#include <string>

#include "game/core/hub/hub_share.h"

class HubAccount : public HubShare {
  public:
    // Shows the referral link in the referral dialog.
    void ShowDialogMaGioiThieu(const std::string& text);
};
