#pragma once
// The hub's share of the floating timer panel and the selection slots it acts on. One floating
// panel (timer panel or tool bubble) exists at a time: `dialogTime`.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/hub/hub_share.h"

class HubTimerPanel : public HubShare {
  public:
    static constexpr float kPanelLifetime = 3.0f;

    eng::Ref<eng::GameObject> canvasTime;
    eng::Ref<eng::GameObject> dialogTime;
    bool checkConvat = false;
    std::string nameConvat;
    int idBinhtuoinuoc = 0;

    // The countdown panel above a growing plot (convat false) or the working well (convat true).
    void showCanvasTime(eng::GameObject& source, int timeLife, bool convat);
    // The panel's buttons act on the object tapped last: the plot, or (a well's panel) the pen
    // animal and then the well. Each target checks its own price.
    void buyKcpt();
    void speedTime();
    // Removes the pointing hand and the floating panel.
    void destroyHand();
    // Removes the floating panel (timer panel or tool bubble), if one is shown.
    void destroyFloatingPanel();

    // The share's fields, listed by the hub's fields().
    void timerPanelFields(eng::FieldVisitor& v);
};
