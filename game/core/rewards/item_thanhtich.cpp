/*
 * Hooks the click of the button on its own object to the rewards dialog, passing the entry's
 * position and catalogue index; without a button or a dialog a click does nothing.
 */
#include "game/core/rewards/item_thanhtich.h"

#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(ItemThanhtich)

void ItemThanhtich::fields(eng::FieldVisitor& v) {
    v("pos", pos);
    v("idthanhtich", idthanhtich);
    v("dialogNhachinh", dialogNhachinh);
    v("objComplete", objComplete);
}

void ItemThanhtich::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>())
        button->onClick.add(this, [this] {
            if (dialogNhachinh) dialogNhachinh->btnThanhTichClick(pos, idthanhtich);
        });
}
