/*
 * Turns one drag into either list scrolling or a lifted product. Movement goes to the scroll view
 * until the pull from the press point is long enough; then a shared flag stops the scrolling and
 * the hub creates the product object.
 */
#include "game/production/drag_item_make.h"

#include <cmath>

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/levels/unlock_item.h"
#include "game/production/hub_factories.h"
#include "game/production/screen_point.h"

VELMORA_GAME_COMPONENT(DragItemMake)

bool DragItemMake::locked() const {
    const auto* lock = gameObject().getComponent<UnlockItem>();
    return lock && lock->objLock && lock->objLock->activeSelf();
}

void DragItemMake::onPointerDown(const eng::PointerEvent& e) {
    vitricu = e.world;
}

void DragItemMake::onBeginDrag(const eng::PointerEvent& e) {
    if (eng::UIScrollView* s = scrollRect.get()) s->beginDrag(e);
}

void DragItemMake::onPointerDrag(const eng::PointerEvent& e) {
    eng::UIScrollView* s = scrollRect.get();
    if (!Until::flags(world()).checkInstanItemMake && s) s->drag(e);
    // Distance counts both up and down: pressed at y 2.0, the product lifts above 2.5 or below
    // 1.5, not at exactly 0.5 away.
    if (std::fabs(e.world.y - vitricu.y) <= kLiftDistance ||
        Until::flags(world()).checkInstanItemMake || locked())
        return;
    HubFactories* hub = ::farm(world()).factories;
    if (!hub) return;
    // Set once per lift, so later drag events cannot create a second object.
    Until::flags(world()).checkInstanItemMake = true;
    Until::flags(world()).itemMakeBtn = &gameObject();
    hub->_sinhObjMake(worldPointOf(gameObject()), idsp, idsp);
    if (s) s->endDrag(e);
}

void DragItemMake::onEndDrag(const eng::PointerEvent& e) {
    if (eng::UIScrollView* s = scrollRect.get()) s->endDrag(e);
}
