/*
 * Chooses the label's text on each enable, overwriting what it held; an object without a UILabel
 * is left alone.
 */
#include "game/core/dialogs/bilingual_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "game/base/component_types.h"
#include "game/base/until.h"

VELMORA_GAME_COMPONENT(BilingualText)

void BilingualText::onEnable() {
    if (auto* label = gameObject().getComponent<eng::UILabel>())
        label->text = Until::checkLanguage() ? vi : en;
}
