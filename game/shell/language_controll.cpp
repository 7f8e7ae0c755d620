/*
 * Swaps the label between its remembered English text and the table's Vietnamese one.
 */
#include "game/shell/language_controll.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/shell/label_table.h"

VELMORA_GAME_COMPONENT(LanguageControll)

void LanguageControll::apply() {
    auto* label = gameObject().getComponent<eng::UILabel>();
    if (!label) return;
    // At the first call shown_ is empty, so a non-empty authored text is taken as the English.
    if (label->text != shown_) english_ = label->text;
    const auto vietnamese = Until::checkLanguage() ? vietnameseLabel(english_) : std::nullopt;
    label->text = vietnamese ? std::string(*vietnamese) : english_;
    shown_ = label->text;
}
