/*
 * Handles taps on a locked plot that shows its sign. Below the required level the tap gives a
 * short message; otherwise it sets the price, records this plot on the hub and opens the open-plot
 * dialog. The tap tracker pairs each press with its release, and the click flag spaces out the
 * messages.
 */
#include "game/land/mouse_down_odatkhoa.h"

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/land/hub_land.h"
#include "game/land/land_common.h"

VELMORA_GAME_COMPONENT(MouseDownOdatkhoa)

void MouseDownOdatkhoa::fields(eng::FieldVisitor& v) {
    v("mouseTime", mouseTime);
    v("vitricu", vitricu);
    v("levelUnlock", levelUnlock);
    v("nameLodat", nameLodat);
    v("click", click);
    v("objSign", objSign);
}

bool MouseDownOdatkhoa::signShown() const {
    const eng::GameObject* sign = objSign.get();
    return sign && sign->activeSelf();
}

void MouseDownOdatkhoa::showSign() {
    if (eng::GameObject* sign = objSign.get()) sign->setActive(true);
}

void MouseDownOdatkhoa::setTapEnabled(bool on) {
    if (auto* collider = gameObject().getComponent<eng::Collider2D>()) collider->setEnabled(on);
}

void MouseDownOdatkhoa::onPointerDown(const eng::PointerEvent&) {
    tap_.press(world(), mouseTime, vitricu);
}

void MouseDownOdatkhoa::onPointerUp(const eng::PointerEvent&) {
    // release() stands first in the condition, so a press is matched by its release even while the
    // sign is hidden.
    if (!tap_.release(world()) || !signShown()) return;
    HubLand* land = farm(world()).land;
    if (!land) return;
    if (land::prefs(world()).getLevel() < levelUnlock) {
        // Taps during the one-second hold are swallowed, which keeps the messages from piling up
        // over the plot.
        if (click) return;
        startSequence(delayClick());
        farm(world()).feedback->showObjText(
            transform().position(),
            land::say("Mở khóa cấp ", "Unlock level ") + std::to_string(levelUnlock), false);
        return;
    }
    Until::flags(world()).nameLodat = nameLodat;
    // Off before the dialog opens, so the plot cannot be tapped again behind it.
    setTapEnabled(false);
    land->setDialogMokhoaOdat(HubLand::kPlotPrice, HubLand::kPlotGem);
    // Set before the dialog shows, so the hub already knows the plot when a button is pressed.
    land->objOdatKhoaclick.set(this);
    farm(world()).dialogs->_showDialog(HubLand::kOpenPlotDialog);
}

eng::Sequence MouseDownOdatkhoa::delayClick() {
    click = true;
    co_await eng::wait(kLockedMessageHold);
    click = false;
}

void MouseDownOdatkhoa::_camView() {
    const eng::Vec3 p = transform().position();
    eng::tweenCamera(world(), {p.x, p.y + HubHud::kCamViewAbove, HubHud::kCamViewZ},
                     HubHud::kCamViewSeconds);
}
