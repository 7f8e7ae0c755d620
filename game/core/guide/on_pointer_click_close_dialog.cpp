/*
 * Prepares the guide dialog each time it is enabled and closes it on a click. awake() connects the
 * button once; onEnable() blocks the world, picks a picture and fills the bubble. The stored chat
 * step selects the line and also decides whether a click locks out later ones through delayClick.
 */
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
    // Without prefs the step is 0, which has no line and does not lock clicks.
    return prefs ? prefs->getChat() : 0;
}
}  // namespace

void OnPointerClickCloseDialog::fields(eng::FieldVisitor& v) {
    v("dialog", dialog);
    v("checkDialog", checkDialog);
    v("checkCanvas", checkCanvas);
    v("txtChat", txtChat);
    v("imgGuide", imgGuide);
    v("lblChat", lblChat);
    v("delayClick", delayClick);
}

void OnPointerClickCloseDialog::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, &OnPointerClickCloseDialog::OnPointerClick);
}

void OnPointerClickCloseDialog::onEnable() {
    // Lifts the lock left by the previous showing, so the dialog can be closed again.
    delayClick = false;
    Until::flags(world()).showPanel = true;
    if (!imgGuide.empty()) {
        // Hides the whole set first, so the picture from the last showing does not stay beside the
        // new one.
        for (const auto& p : imgGuide)
            if (p) p->setActive(false);
        const int pick = eng::Random::range(0, static_cast<int>(imgGuide.size()));
        if (eng::GameObject* shown = imgGuide[static_cast<std::size_t>(pick)].get())
            shown->setActive(true);
    }
    const auto line = guideLine(storedChat(world()));
    if (!line) return;
    if (eng::UILabel* label = lblChat.get())
        label->text = std::string(Until::checkLanguage() ? line->vi : line->en);
}

void OnPointerClickCloseDialog::OnPointerClick() {
    if (delayClick) return;
    // At step 2 further clicks still pass; at step 3 this click goes through and the next returns
    // early.
    if (storedChat(world()) >= kIgnoreFromChat) delayClick = true;
    if (checkDialog) {
        if (dialog) startClose(*this, *dialog, checkCanvas);
    } else if (dialog) {
        dialog->setActive(false);
    }
}
