/*
 * Puts a bubble with the needed tool above a piece of debris, spawns the tool dragged out of it,
 * and runs the buy-tool dialog. _sinhCVPhamap hands the tool id to the bubble's DragLuoiliem,
 * which passes it to _sinhVatpham when dragged, and from there it reaches the HatgiongForllow that
 * follows the finger. The bubble occupies the timer panel's dialogTime slot, while vatpham refers
 * to the tool on screen.
 */
#include "game/land/hub_clearing_tools.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/camera_lock.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/land/drag_luoiliem.h"
#include "game/land/hatgiong_forllow.h"
#include "game/persistence/player_prefs_controller.h"

void HubClearingTools::clearingToolsFields(eng::FieldVisitor& v) {
    v("cvPhamap", cvPhamap);
    v("objVatpham", objVatpham);
    v("spVatpham", spVatpham);
}

eng::SpriteRef HubClearingTools::toolPicture(int idvatpham) const {
    // The negative test comes before the cast, which would turn -1 into a huge index. With three
    // pictures, ids 0 to 2 find one and id 3 gets an empty reference.
    if (idvatpham < 0 || static_cast<std::size_t>(idvatpham) >= spVatpham.size()) return {};
    return spVatpham[static_cast<std::size_t>(idvatpham)];
}

void HubClearingTools::_sinhCVPhamap(eng::GameObject& debris, int idvatpham) {
    HubTimerPanel& panels = (*farm(world()).timerPanel);
    panels.destroyFloatingPanel();
    if (!cvPhamap) return;
    eng::Vec3 at = debris.transform().position();
    // Only debris whose name begins with "Cay" is raised: at y 2.0 its bubble appears at 2.5.
    if (debris.name.rfind("Cay", 0) == 0) at.y += kTreeBubbleRise;
    eng::GameObject* bubble = world().spawn(*cvPhamap, at, 0, &debris);
    panels.dialogTime.reset(bubble);
    if (auto* handle = bubble->getComponentInChildren<DragLuoiliem>()) {
        handle->idtuita = idvatpham;
        if (eng::SpriteRenderer* picture = handle->spPicture.get())
            picture->setSprite(toolPicture(idvatpham));
    }
    world().destroy(bubble, kBubbleLifetime);
    const float size = Until::getSize(world());
    eng::Vec3 scale = bubble->transform().localScale;
    // The bubble is a child of the debris, so a debris x scale of -1 makes the bubble's local x
    // negative too, and the two flips cancel.
    scale.x *= size * debris.transform().localScale.get().x;
    scale.y *= size;
    bubble->transform().localScale = scale;
}

eng::GameObject* HubClearingTools::_sinhVatpham(int idvatpham, eng::Vec3 position) {
    if (eng::GameObject* old = vatpham.get()) world().destroy(old);
    vatpham.reset();
    setCameraLock(world(), true);
    if (!objVatpham) return nullptr;
    eng::GameObject* tool = world().spawn(*objVatpham, position, 0);
    vatpham.reset(tool);
    if (auto* follow = tool->getComponent<HatgiongForllow>()) {
        follow->idHatgiong = idvatpham;
        if (eng::SpriteRenderer* picture = follow->spPicture.get())
            picture->setSprite(toolPicture(idvatpham));
    }
    return tool;
}

void HubClearingTools::showDialogBuyVatpham(int) {
    Until::flags(world()).showPanel = true;
    if (eng::GameObject* d = farm(world()).dialogs->dialogAt(kBuyToolDialog)) d->setActive(true);
}

void HubClearingTools::btnYesDialogVatpham(eng::GameObject& dialog) {
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    if (!prefs || prefs->getCoin() <= 0) {
        const eng::Vec2 centre = Until::centerCamera(world());
        farm(world()).feedback->showObjText(
            {centre.x, centre.y, 0},
            Until::checkLanguage() ? "Không đủ kim cương" : "Not enough diamod", true);
        return;
    }
    farm(world()).debrisCalls->clearSelectedDebris();
    btnCloseDialogVatpham(dialog);
}

void HubClearingTools::btnCloseDialogVatpham(eng::GameObject& dialog) {
    // The close runs as a sequence on the hub component, so it does not depend on the dialog it
    // hides.
    hubComponent().startSequence(farm(world()).dialogs->delayCloseDialog(&dialog, false));
}
