#include "game/core/dialogs/dialog_clicks.h"

#include "engine/anim/animator.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_dialogs.h"

namespace {
// A dialog shown in a scene without a hub (the main menu) closes the same way, with no main
// buttons to slide back and no factory panel.
eng::Sequence closeWithoutHub(eng::World& world, eng::Ref<eng::GameObject> dialog,
                              bool checkShowpanel) {
    if (auto* anim = dialog ? dialog->getComponent<eng::Animator>() : nullptr)
        anim->setTrigger("close");
    setCameraLock(world, false);
    co_await eng::wait(HubDialogs::kCloseSeconds);
    Until::flags(world).showPanel = checkShowpanel;
    if (dialog) dialog->setActive(false);
}
}  // namespace

void startClose(eng::Component& caller, eng::GameObject& dialog, bool checkShowpanel) {
    if (HubDialogs* dialogs = farm(caller.world()).dialogs)
        dialogs->hubComponent().startSequence(dialogs->delayCloseDialog(&dialog, checkShowpanel));
    else
        caller.startSequence(
            closeWithoutHub(caller.world(), eng::Ref<eng::GameObject>(&dialog), checkShowpanel));
}
