/*
 * Links one button of the shop dialog to the ShopController above it. awake subscribes click,
 * which looks the controller up on each press and calls the handler that matches `action`. A new
 * action has to be added both to kActions, which checkContentFields tests against, and to the
 * chain in click.
 */
#include "game/layout/shop_button.h"

#include <array>
#include <string_view>

#include "engine/core/field_error.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"
#include "game/layout/shop_controller.h"

VELMORA_GAME_COMPONENT(ShopButton)

namespace {
constexpr std::array<std::string_view, 8> kActions = {"tab",  "build", "pet",  "decor",
                                                      "wall", "road",  "item", "close"};
}

void ShopButton::checkContentFields() const {
    for (std::string_view a : kActions)
        if (action == a) return;
    throw eng::FieldError("action: \"" + action +
                          "\" is not tab, build, pet, decor, wall, road, item or close");
}

void ShopButton::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, &ShopButton::click);
}

ShopController* ShopButton::shop() const {
    // The search starts at the parent and the nearest controller wins; one on the button's own
    // object is not seen.
    for (eng::GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* s = o->getComponent<ShopController>()) return s;
    return nullptr;
}

void ShopButton::click() {
    ShopController* s = shop();
    if (!s) return;
    // "build" passes the button itself, because the controller reads the entry from its
    // UnlockItem; the other list actions pass `id`.
    if (action == "tab")
        s->btnTabClick(id);
    else if (action == "build")
        s->btnItemBuildClick(&gameObject());
    else if (action == "pet")
        s->btnItemPestClick(id);
    else if (action == "decor")
        s->btnItemTrangtriClick(id);
    else if (action == "wall")
        s->btnItemWallClick(id);
    else if (action == "road")
        s->btnItemRoadClick(id);
    else if (action == "item")
        s->btnItemItemsClick(id);
    else if (action == "close")
        s->btnCloseClick();
}
