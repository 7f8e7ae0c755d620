#include "game/core/hub/hub_dialogs.h"

#include <algorithm>

#include "game/core/camera_lock.h"
#include "game/core/hub/area_calls.h"
#include "game/core/until.h"

namespace {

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
    if (std::any_of(dialog.begin(), dialog.end(),
                    [&](const eng::Ref<eng::GameObject>& d) { return d.get() == &object; }))
        return true;
    for (const auto* d : {&dialogDaily, &dialogNVHD, &dialogNhachinh})
        if (d->get() == &object) return true;
    return false;
}

void HubDialogs::openShared() {
    setCameraLock(true);
    Until::showPanel = true;
    hidenButton(true);
}

void HubDialogs::_showDialog(int id) {
    if (eng::GameObject* d = dialogAt(id)) d->setActive(true);
    openShared();
}

void HubDialogs::_showDialog(int idNhamay, int id) {
    eng::GameObject* d = dialogAt(idNhamay);
    if (d) {
        d->setActive(true);
        eng::GameObject* panels = d->child(0);
        setChildActive(panels, idPanelCu, false);
        setChildActive(panels, id, true);
    }
    openShared();
    idPanelCu = id;
}

void HubDialogs::closeAllDialog() {
    for (const auto& d : dialog)
        if (d) d->setActive(false);
}

eng::Sequence HubDialogs::delayCloseDialog(eng::GameObject* d, bool checkShowpanel) {
    eng::Ref<eng::GameObject> target(d);
    if (auto* anim = d ? d->getComponent<eng::Animator>() : nullptr) anim->setTrigger("close");
    setCameraLock(false);
    co_await eng::wait(kCloseSeconds);
    Until::showPanel = checkShowpanel;
    if (target) target->setActive(false);
    hidenButton(false);
    FactoryCalls& factories = part<FactoryCalls>();
    if (factories.getCoinToMoOsx() != 0) factories.afterDialogThemOsxClosed();
}

void HubDialogs::hidenButton(bool check) {
    for (const auto& button : animBtn)
        if (button) button->setBool("hiden", check);
}
