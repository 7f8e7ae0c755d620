#include "game/core/dialogs/dialog_clicks.h"

#include "game/core/game_manager_controll.h"

namespace {
// Dialogs shown in a scene without a hub (nothing to slide back, no registry).
HubDialogs& fallbackDialogs() {
    static HubDialogs dialogs;
    return dialogs;
}
}  // namespace

void startClose(eng::Component& caller, eng::GameObject& dialog, bool checkShowpanel) {
    GameManagerControll* hub = GameManagerControll::instance;
    eng::Component& owner = hub ? static_cast<eng::Component&>(*hub) : caller;
    HubDialogs& dialogs = hub ? static_cast<HubDialogs&>(*hub) : fallbackDialogs();
    owner.startSequence(dialogs.delayCloseDialog(&dialog, checkShowpanel));
}
