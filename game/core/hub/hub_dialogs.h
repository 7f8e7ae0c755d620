#pragma once
// The hub's share of dialogs: the dialog registry, opening and closing, and the main buttons
// that slide away while a dialog is open. `Until::flags(world).showPanel` is a single flag, not a
// count: every open sets it and every close sets it to the value its caller passes.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/core/hub/hub_share.h"

class HubDialogs : public HubShare {
  public:
    static constexpr float kCloseSeconds = 0.5f;

    // Indexed by the numbers the game uses (10: Back key, 12: exit, ...).
    std::vector<eng::Ref<eng::GameObject>> dialog;
    eng::Ref<eng::GameObject> dialogDaily;
    eng::Ref<eng::GameObject> dialogNVHD;
    eng::Ref<eng::GameObject> dialogNhachinh;
    // The main buttons whose "hiden" flag slides them away.
    std::vector<eng::CompRef<eng::Animator>> animBtn;
    // The factory dialog's sub-panel shown last.
    int idPanelCu = 0;

    void _showDialog(int id);
    // Dialog idNhamay showing only its sub-panel id (its first child holds one per factory kind).
    void _showDialog(int idNhamay, int id);
    // Hides every dialog at once; flags, camera lock and main buttons stay as they are.
    void closeAllDialog();
    // Animated close; the caller starts it (on the hub, so it outlives the dialog). A pending
    // close is not cancelled by reopening the dialog: it still hides it when it ends.
    eng::Sequence delayCloseDialog(eng::GameObject* d, bool checkShowpanel);
    void hidenButton(bool check);

    // The house's achievements list emptied again, with a diagnostic line.
    void checkthanhtich();
    // A second after the farm starts: opens the daily calendar when today's reward is due, on
    // the first start of each day (not on a new farm's very first start).
    void loadPhanthuongngay();

    // The registry entry at id; null when there is none.
    eng::GameObject* dialogAt(int id) const;
    // True when the object is one of the hub's dialogs.
    bool isDialog(const eng::GameObject& object) const;

    // The share's fields, listed by the hub's fields().
    void dialogFields(eng::FieldVisitor& v);

  private:
    void openShared();
    eng::Sequence delayPhanthuongngay();
    eng::GameObject* dialogToShow(int id) const;  // logs when there is none
};
