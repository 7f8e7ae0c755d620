#pragma once
// The backdrop or close button of a dialog: a press on it closes the dialog at once (no tap
// test), except while a child dialog sits over the factory dialog.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"

class MouseDownCloseDialog : public eng::ComponentT<MouseDownCloseDialog> {
  public:
    static constexpr const char* kTypeName = "MouseDownCloseDialog";

    // Value of Until::flags(world).showPanel once closed: true when another dialog stays open
    // beneath.
    bool checkShowPanel = false;
    bool dialogMoodat = false;         // the open-locked-plot dialog
    bool dialogMoosx = false;          // the add-production-slot child dialog
    bool dialogSanxuatthucan = false;  // unused
    // The dialog to close; when empty, the nearest enclosing dialog of the hub, else this
    // object itself.
    eng::Ref<eng::GameObject> dialogObj;
    // The exit dialog's yes button; its clicks call btnYesExitClick.
    eng::CompRef<eng::UIButton> btnYesExit;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void onPointerDown(const eng::PointerEvent&) override;

    void btnCloseClick();
    void btnYesExitClick();

    // The dialog this component closes.
    eng::GameObject& closingDialog() const;
};
