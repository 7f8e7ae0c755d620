#pragma once
// The hub's share of the factories: the dragged product, and the dialog that sells a factory
// its extra production slots (dialog 6, over the factory dialog).
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_label.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class HubFactories : public HubShare, public FactoryCalls {
  public:
    static constexpr int kDialogNhamay = 3;
    static constexpr int kDialogThemOsx = 6;
    static constexpr const char* kRefusedTint = "#FFB3A7FF";

    eng::Ref<eng::GameObject> objMake;  // the dragged-product template
    eng::Ref<eng::GameObject> panelSx;  // the panel whose slot is being bought
    int coinToMoOsx = 0;
    // Objects whose colliders are off while the slot-purchase dialog is open.
    std::vector<eng::Ref<eng::GameObject>> box2D;
    eng::CompRef<eng::UILabel> txtCoinMoOsx;  // dialog 6's price

    // The product pulled out of a factory list, following the finger.
    eng::GameObject* _sinhObjMake(eng::Vec3 position, int id, int idsp);
    void _showDialogThemOsx(eng::GameObject* panel);
    void setDialogMokhoaSx(int k);
    void btnYesMothemOsxClick();
    void setBox2DPanelSx(bool on);
    // After a dialog closed once a slot price was set: the panel takes drops again, and while
    // the factory dialog is still open its main buttons stay away.
    void afterDialogThemOsxClosed() override;
    int getCoinToMoOsx() const override { return coinToMoOsx; }

    // The share's fields, listed by the hub's fields().
    void factoriesFields(eng::FieldVisitor& v);
};
