#pragma once
// The hub's share of the account: the referral dialog in the farm.
#include <string>

#include "game/core/hub/hub_part.h"

class HubAccount : public virtual HubPart {
  public:
    // Shows the referral link in the referral dialog.
    void ShowDialogMaGioiThieu(const std::string& text);
};
