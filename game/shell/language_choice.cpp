/*
 * Stores the player's language and puts it in force as the engine's language override.
 * applyStoredLanguage brings a stored choice back, and chooseLanguage records a new one and
 * refreshes the labels on show. Both let only the codes accepted by isChoice reach the override.
 */
#include "game/shell/language_choice.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/kv_store.h"
#include "engine/services/log.h"
#include "engine/services/system_services.h"
#include "game/base/until.h"
#include "game/core/dialogs/bilingual_text.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/shell/language_controll.h"

namespace {

bool isChoice(std::string_view code) {
    return code == "vi" || code == "en";
}

// Labels that are shown now take the language at once; hidden ones take it when shown.
void relabel(eng::GameObject& object) {
    // A hidden object ends the walk here, because everything below it is hidden too.
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        // Calling onEnable directly makes the label pick its text again without hiding and showing
        // the object.
        if (auto* bilingual = dynamic_cast<BilingualText*>(c.get())) bilingual->onEnable();
        if (auto* translated = dynamic_cast<LanguageControll*>(c.get())) translated->apply();
    }
    for (const auto& child : object.children()) relabel(*child);
}

}  // namespace

void applyStoredLanguage() {
    if (!eng::languageOverride().empty() || !eng::prefs().hasKey(kLanguageKey)) return;
    const std::string stored = eng::prefs().getString(kLanguageKey);
    if (!isChoice(stored)) {
        eng::Log::error("the stored language '" + eng::escapeForLog(stored) +
                        "' is neither vi nor en; the device's language is used");
        return;
    }
    eng::setLanguageOverride(stored);
}

void chooseLanguage(eng::World& world, std::string_view code) {
    if (!isChoice(code)) return;
    eng::prefs().setString(kLanguageKey, code);
    // The override has to be set before the walk, since labels choose their text by the language
    // in force when they are refreshed.
    eng::setLanguageOverride(std::string(code));
    for (const auto& root : world.roots()) relabel(*root);
    // Texts the code builds (the coin label's "Offline") are built again.
    PlayerPrefsController::onCoinsChanged(world).invoke();
}

std::string spokenLanguage() {
    return Until::checkLanguage() ? "vi" : "en";
}
