/*
 * Connects the click of the button on the same object to the system browser; without a UIButton
 * there, awake adds no handler.
 */
#include "game/shell/open_website.h"

#include "engine/core/game_object.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(OpenWebsite)

void OpenWebsite::awake() {
    auto* button = gameObject().getComponent<eng::UIButton>();
    if (!button) return;
    button->onClick.add(this, [this] { OpenURL(url); });
}

void OpenWebsite::OpenURL(const std::string& address) {
    eng::system().openUrl(address);
}
