#pragma once
// The referral dialog's copy button: puts the account portal's referral link on the clipboard.
#include "engine/core/component.h"

class DialogMaGioiThieu : public eng::ComponentT<DialogMaGioiThieu> {
  public:
    static constexpr const char* kTypeName = "DialogMaGioiThieu";

    // Binds the button on its own object, when there is one.
    void awake() override;
    void OnClickBtnCopy();
};
