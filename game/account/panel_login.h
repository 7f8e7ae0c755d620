#pragma once
// The login panel: user name and password go to the account client; the outcome is shown in
// txtDebug, and a success hides the panel one second later (unscaled time, so a paused game
// clock does not hold it up). A failure shows in txtDebug's authored colour, a success in
// successColor.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_label.h"

class panelLogin : public eng::ComponentT<panelLogin> {
  public:
    static constexpr const char* kTypeName = "panelLogin";
    static constexpr float kHideDelaySeconds = 1.0f;

    eng::CompRef<eng::UIInputField> inputUser;
    eng::CompRef<eng::UIInputField> inputPass;
    eng::CompRef<eng::UILabel> txtDebug;
    eng::CompRef<eng::UIButton> btnOk;
    eng::CompRef<eng::UIButton> btnRegister;
    eng::Color successColor{0x2E / 255.0f, 0x7D / 255.0f, 0x32 / 255.0f, 1.0f};  // #2E7D32

    void fields(eng::FieldVisitor& v) override;
    void awake() override;

    void OnClickBtnOk();
    void OnClickBtnRegister();

  private:
    void showOutcome(bool success, const std::string& message);
    eng::Sequence delayHide();
    std::optional<eng::Color> failColor_;  // txtDebug's authored colour, read at the first outcome
};
