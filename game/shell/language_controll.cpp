#include "game/shell/language_controll.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/shell/label_table.h"

VELMORA_GAME_COMPONENT(LanguageControll)

void LanguageControll::onEnable() {
    auto* label = gameObject().getComponent<eng::UILabel>();
    if (!label || !Until::checkLanguage()) return;
    if (const auto vietnamese = vietnameseLabel(label->text))
        label->text = std::string(*vietnamese);
}
