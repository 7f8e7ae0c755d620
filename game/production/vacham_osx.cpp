/*
 * Takes a dragged product that overlaps this target and queues it in the clicked factory. The
 * drag's context comes from the world's shared flags: the list entry it began from and the
 * factory's tag and id. An accepted drop stores the product, updates the list entry, tells the
 * factory and destroys the dragged object, in that order. When materials are missing, the drag
 * loses its collider and a message appears at the camera's centre.
 */
#include "game/production/vacham_osx.h"

#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_feedback.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/land_common.h"
#include "game/production/hub_factories.h"
#include "game/production/item_make_btn.h"
#include "game/production/nhamay_controll.h"

VELMORA_GAME_COMPONENT(VachamOsx)

namespace {

// The materials of the list entry being dragged; an entry without lines asks for nothing.
bool materialsAvailable(eng::World& world) {
    eng::GameObject* entry = Until::flags(world).itemMakeBtn.get();
    const ItemMakeBtn* materials = entry ? entry->getComponent<ItemMakeBtn>() : nullptr;
    return !materials || materials->checkMake();
}

}  // namespace

void VachamOsx::onOverlapStay(eng::Collider2D& other) {
    eng::GameObject& dragged = other.gameObject();
    const bool occupied = icon && icon->activeSelf();
    const bool materials = materialsAvailable(world());
    if (dragged.tag == "objMake" && !occupied && materials) {
        // Turned off before queueing, so that further overlaps of this collider do not queue the
        // product again.
        other.setEnabled(false);
        const auto* follow = dragged.getComponent<HatgiongForllow>();
        // The product id travels on the dragged object's HatgiongForllow; without that component 0
        // is stored.
        land::prefs(world()).addListVp(Until::flags(world()).tagNhamayClick,
                                       Until::flags(world()).idNhamayClick,
                                       follow ? follow->idHatgiong : 0);
        if (eng::GameObject* entry = Until::flags(world()).itemMakeBtn.get())
            if (auto* btn = entry->getComponent<ItemMakeBtn>()) btn->removeSPMake();
        eng::GameObject* factory = Until::flags(world()).nhamayControll.get();
        if (auto* nhamay = factory ? factory->getComponent<NhamayControll>() : nullptr) {
            // The picture has to be read before the dragged object is destroyed below; with no
            // renderer an empty SpriteRef is passed.
            const auto* sprite = dragged.getComponentInChildren<eng::SpriteRenderer>();
            nhamay->checkMake(sprite ? sprite->sprite() : eng::SpriteRef{});
        }
        world().destroy(&dragged);
        return;
    }
    // With materials at hand, an occupied target or another tag is ignored silently, and the drag
    // stays free to reach another target.
    if (materials) return;
    // Once per drag: the dragged object stops overlapping anything.
    if (auto* circle = dragged.getComponent<eng::CircleCollider2D>()) circle->setEnabled(false);
    if (HubFeedback* feedback = farm(world()).feedback) {
        const eng::Vec2 centre = Until::centerCamera(world());
        feedback->showObjText({centre.x, centre.y, 0},
                              land::say("Không đủ nguyên liệu", "Not enough material"), true);
    }
}
