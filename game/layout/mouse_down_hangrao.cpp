/*
 * Swaps the look of a fence piece: rotation() picks the next number and loadHangrao() a stored
 * one, and both go through showVariant(), which spawns the look and hands its pictures to the
 * piece's MoveObj. The number is kept in idchange and in MoveObj's localscale, which is the value
 * a confirm saves.
 */
#include "game/layout/mouse_down_hangrao.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "game/base/component_types.h"
#include "game/layout/hangrao_look.h"
#include "game/layout/move_obj.h"
#include "game/layout/set_oder.h"

VELMORA_GAME_COMPONENT(MouseDownHangrao)

void MouseDownHangrao::fields(eng::FieldVisitor& v) {
    v("objHangrao", objHangrao);
    v("idchange", idchange);
    v("obj", obj);
}

void MouseDownHangrao::awake() {
    moveObj = gameObject().getComponent<MoveObj>();
}

void MouseDownHangrao::showVariant(int n) {
    eng::GameObject& piece = gameObject();
    if (obj) world().destroy(obj.get());
    eng::GameObject* look = nullptr;
    if (n >= 0 && static_cast<std::size_t>(n) < objHangrao.size() && objHangrao[n])
        look = world().spawn(*objHangrao[n], piece.transform().position(), 0, &piece);
    obj = look;
    const HangraoLook* pictures = look ? look->getComponent<HangraoLook>() : nullptr;
    // MoveObj tints and animates through these pointers, so they must follow each change of look;
    // without a look they become null.
    if (MoveObj* m = moveObj.get()) {
        m->mSprite = pictures ? pictures->mSprite.get() : nullptr;
        m->mSprite2 = pictures ? pictures->mSprite2.get() : nullptr;
        m->anim = look ? look->getComponent<eng::Animator>() : nullptr;
        m->localscale = static_cast<float>(n);
    }
    idchange = n;
}

void MouseDownHangrao::rotation() {
    const int count = static_cast<int>(objHangrao.size());
    // With four looks, 2 steps to 3, and 3 fails the test 3 < 3 and wraps to 0.
    const int n = idchange < count - 1 ? idchange + 1 : 0;
    showVariant(n);
    if (obj)
        if (auto* a = obj->getComponent<eng::Animator>()) a->setBool("move", true);
    eng::Log::info("rotation: " + gameObject().tag + std::to_string(n));
    invoke(kReorderSeconds, [this] {
        if (auto* order = gameObject().getComponent<SetOder>()) {
            order->sortingLayer("move");
            order->reloadOrder();
        }
    });
}

void MouseDownHangrao::loadHangrao(float id) {
    // The stored value is a float, so 2.0 gives look 2; a number outside the list falls back to 0.
    int n = static_cast<int>(std::trunc(id));
    if (n < 0 || n >= static_cast<int>(objHangrao.size())) {
        eng::Log::error("fence piece: stored look " + std::to_string(n) +
                        " does not exist, look 0 shown");
        n = 0;
    }
    showVariant(n);
    invoke(kReorderSeconds, [this] {
        if (auto* order = gameObject().getComponent<SetOder>()) order->reloadOrder();
    });
}
