#include "game/core/guide/on_pointer_click_close_dialog.h"

#include <string>

#include "engine/services/random.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/guide/guide_lines.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(OnPointerClickCloseDialog)

namespace {
int storedChat(eng::World& world) {
    const PlayerPrefsController* prefs = PlayerPrefsController::instance(world);
    return prefs ? prefs->getChat() : 0;
}
}  // namespace

void OnPointerClickCloseDialog::fields(eng::FieldVisitor& v) {
    v("dialog", dialog);
    v("checkDialog", checkDialog);
    v("checkCanvas", checkCanvas);
    v("txtChat", txtChat);
    v("delayClick", delayClick);
}

void OnPointerClickCloseDialog::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, &OnPointerClickCloseDialog::OnPointerClick);
}

void OnPointerClickCloseDialog::onEnable() {
    delayClick = false;
    Until::flags(world()).showPanel = true;
    if (eng::GameObject* d = dialog.get()) {
        eng::GameObject* pictures[] = {d->child(0), d->child(1)};
        for (eng::GameObject* p : pictures)
            if (p) p->setActive(false);
        if (eng::GameObject* shown = pictures[eng::Random::range(0, 2)]) shown->setActive(true);
    }
    const auto line = guideLine(storedChat(world()));
    if (!line || !txtChat || !txtChat->child(0)) return;
    if (auto* label = txtChat->child(0)->getComponent<eng::UILabel>())
        label->text = std::string(Until::checkLanguage() ? line->vi : line->en);
}

void OnPointerClickCloseDialog::OnPointerClick() {
    if (delayClick) return;
    if (storedChat(world()) >= kIgnoreFromChat) delayClick = true;
    if (checkDialog) {
        if (dialog) startClose(*this, *dialog, checkCanvas);
    } else if (dialog) {
        dialog->setActive(false);
    }
}
