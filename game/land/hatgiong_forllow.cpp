/*
 * Keeps its object under the pointer each frame and destroys it on release. Unless checkItemMake
 * is set, creating it hides the seed bar and destroying it unlocks the camera, which the hub's
 * tool methods lock when they spawn one. Overlap callbacks swing the sickle meanwhile. Its end
 * also resets two flags in Until, one at once and one after a short delay.
 */
#include "game/land/hatgiong_forllow.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/camera_lock.h"
#include "game/land/hub_seed_bar.h"
#include "game/land/odat_controll.h"

VELMORA_GAME_COMPONENT(HatgiongForllow)

namespace {

constexpr float kItemMakeRelease = 0.5f;

eng::Sequence clearItemMakeLater(eng::World& world) {
    co_await eng::wait(kItemMakeRelease);
    Until::flags(world).checkInstanItemMake = false;
}

}  // namespace

void HatgiongForllow::awake() {
    if (checkItemMake) return;
    if (HubSeedBar* bar = farm(world()).seedBar) bar->_showBarshopcaytrong("", false, 0);
}

void HatgiongForllow::update() {
    eng::Vec3 p = eng::Input::pointerWorldPosition(world());
    transform().setPosition({p.x, p.y, 0});
    if (eng::Input::pointerReleased(world())) world().destroy(&gameObject());
}

// The sickle swings while it is over a ripe ordinary plot.
void HatgiongForllow::onOverlapStay(eng::Collider2D& other) {
    if (gameObject().tag != "luoiliem" || other.gameObject().tag != "odat") return;
    auto* plot = other.gameObject().getComponent<OdatControll>();
    auto* anim = gameObject().getComponent<eng::Animator>();
    if (plot && anim && plot->ttodat == OdatControll::kRipe) anim->setBool("thuhoach", true);
}

void HatgiongForllow::onOverlapExit(eng::Collider2D& other) {
    if (gameObject().tag != "luoiliem" || other.gameObject().tag != "odat") return;
    if (auto* anim = gameObject().getComponent<eng::Animator>()) anim->setBool("thuhoach", false);
}

void HatgiongForllow::onDestroy() {
    if (!checkItemMake) setCameraLock(world(), false);
    Until::flags(world()).checkInstanHatgiong = false;
    // The delayed reset runs on the hub component because this object is going away. A hub that is
    // itself being destroyed is skipped, and checkInstanItemMake then keeps its value.
    if (HubSeedBar* bar = farm(world()).seedBar;
        bar && !bar->hubComponent().gameObject().isDestroying())
        bar->hubComponent().startSequence(clearItemMakeLater(world()));
}
