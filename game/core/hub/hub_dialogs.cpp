/*
 * Opens and closes the scene's dialogs while keeping the camera lock, the showPanel flag and the
 * HUD buttons in step with them. Both _showDialog() forms look the dialog up first and then go
 * through openShared(); delayCloseDialog() undoes that state in stages around the closing
 * animation. idPanelCu carries the last shown factory panel from one call to the next.
 */
#include "game/core/hub/hub_dialogs.h"

#include <algorithm>
#include <string>

#include "engine/services/log.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/camera_lock.h"
#include "game/core/hub/area_calls.h"

namespace {

// A negative index means no child and is dropped before the cast, which would turn it into a huge
// number.
void setChildActive(eng::GameObject* parent, int index, bool on) {
    if (!parent || index < 0) return;
    if (eng::GameObject* c = parent->child(static_cast<std::size_t>(index))) c->setActive(on);
}

}  // namespace

void HubDialogs::dialogFields(eng::FieldVisitor& v) {
    v("dialog", dialog);
    v("dialogDaily", dialogDaily);
    v("dialogNVHD", dialogNVHD);
    v("dialogNhachinh", dialogNhachinh);
    v("animBtn", animBtn);
    v("idPanelCu", idPanelCu);
}

eng::GameObject* HubDialogs::dialogAt(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= dialog.size()) return nullptr;
    return dialog[static_cast<std::size_t>(id)].get();
}

bool HubDialogs::isDialog(const eng::GameObject& object) const {
    // Empty entries hold null and cannot equal the address of a real object, so they need no test.
    if (std::any_of(dialog.begin(), dialog.end(),
                    [&](const eng::Ref<eng::GameObject>& d) { return d.get() == &object; }))
        return true;
    for (const auto* d : {&dialogDaily, &dialogNVHD, &dialogNhachinh})
        if (d->get() == &object) return true;
    return false;
}

void HubDialogs::openShared() {
    setCameraLock(world(), true);
    Until::flags(world()).showPanel = true;
    hidenButton(true);
}

// Opening nothing would still lock the camera and hide the HUD, leaving a world that answers no
// touch: a dialog the scene lacks is a fault to name, and nothing opens.
eng::GameObject* HubDialogs::dialogToShow(int id) const {
    eng::GameObject* d = dialogAt(id);
    if (!d) eng::Log::error("Error: no dialog " + std::to_string(id) + " to show");
    return d;
}

void HubDialogs::_showDialog(int id) {
    eng::GameObject* d = dialogToShow(id);
    if (!d) return;
    d->setActive(true);
    openShared();
}

void HubDialogs::_showDialog(int idNhamay, int id) {
    eng::GameObject* d = dialogToShow(idNhamay);
    if (!d) return;
    d->setActive(true);
    eng::GameObject* panels = d->child(0);
    // Hide before show: when id equals idPanelCu, the reverse order would hide the panel just
    // asked for.
    setChildActive(panels, idPanelCu, false);
    setChildActive(panels, id, true);
    openShared();
    idPanelCu = id;
}

void HubDialogs::closeAllDialog() {
    // Covers the dialog list alone; the three separately held dialogs, the camera lock, showPanel
    // and the HUD buttons are left as they are.
    for (const auto& d : dialog)
        if (d) d->setActive(false);
}

eng::Sequence HubDialogs::delayCloseDialog(eng::GameObject* d, bool checkShowpanel) {
    // Held as a reference because the dialog may be destroyed during the wait; the raw pointer is
    // not used after it.
    eng::Ref<eng::GameObject> target(d);
    if (auto* anim = d ? d->getComponent<eng::Animator>() : nullptr) anim->setTrigger("close");
    // The camera is released as the animation starts, while showPanel is written after the wait.
    setCameraLock(world(), false);
    co_await eng::wait(kCloseSeconds);
    // Passing true leaves the world blocked after the dialog is hidden.
    Until::flags(world()).showPanel = checkShowpanel;
    if (target) target->setActive(false);
    hidenButton(false);
    FactoryCalls& factories = (*farm(world()).factoryCalls);
    if (factories.getCoinToMoOsx() != 0) factories.afterDialogThemOsxClosed();
}

void HubDialogs::hidenButton(bool check) {
    for (const auto& button : animBtn)
        if (button) button->setBool("hiden", check);
}
