#pragma once
// A HUD button that opens one dialog; the dialog's close button (optional) closes it again.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"

class DialogControll : public eng::ComponentT<DialogControll> {
  public:
    static constexpr const char* kTypeName = "DialogControll";

    eng::Ref<eng::GameObject> dialog;
    eng::Ref<eng::GameObject> handBtnShop;  // unused
    bool btnShop = false;                   // unused
    eng::Ref<eng::GameObject> gameManager;  // unused
    // The dialog's own close button; its clicks call closeDialog.
    eng::CompRef<eng::UIButton> closeButton;

    void fields(eng::FieldVisitor& v) override;
    // Clicks of the button on this object open the dialog.
    void awake() override;

    // Refused with a floating text while a bought object is still being placed or moved.
    void enableDialog();
    void closeDialog();
};
