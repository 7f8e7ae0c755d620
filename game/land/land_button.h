#pragma once
// A screen button of the land's dialogs and of the land-upgrade control, bound by name to what
// it does on the hub: "openPlot" and "keepPlot" (the open-plot dialog's yes and no),
// "upgradeLand" (the upgrade control), "upgradeOnePlot" and "closeUpgrade" (the upgrade
// dialog), "buyTool" and "closeBuyTool" (the buy-tool dialog). `dialog` is the dialog the
// button closes, where it closes one.
#include <string>

#include "engine/core/component.h"
#include "engine/core/content_field_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class LandButton : public eng::ComponentT<LandButton>, public eng::ContentFieldHooks {
  public:
    static constexpr const char* kTypeName = "LandButton";

    std::string action;
    eng::Ref<eng::GameObject> dialog;

    void fields(eng::FieldVisitor& v) override {
        v("action", action);
        v("dialog", dialog);
    }
    void checkContentFields() const override;
    void awake() override;
    void click();
};
