/*
 * Takes one piece of debris from selection to removal. A tap or a matching dragged tool goes
 * through select, which puts the piece in HubMap and its tool number in idVpPhamap; the tap then
 * shows the tool, the drag opens the confirmation. HubMap::clearSelectedDebris charges and records
 * the clearing before it starts delayXoarac, so that sequence only has to play the effects and
 * remove the object.
 */
#include "game/world/mouse_down_rac.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/services/random.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/sound_controller.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/hub_clearing_tools.h"
#include "game/world/hub_map.h"
#include "game/world/lockmap_controll.h"
#include "game/world/mouse_down_lockmap.h"

VELMORA_GAME_COMPONENT(MouseDownRac)

namespace {

// Sound numbers go to _playSound and effect numbers to playEff, so a sound and an effect may share
// a number, as 0 does here.
constexpr int kTapSound = 0;
constexpr int kTreeFallsSound = 19;
constexpr int kStoneSound = 20;
constexpr int kClearedSound = 18;
constexpr int kStoneEffect = 4;
constexpr int kClearedEffect = 0;

// Searching backwards from position 0 can match only at the start; a name shorter than the prefix
// gives false.
bool startsWith(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

void playSound(eng::World& world, int id) {
    if (SoundController* sound = SoundController::instance(world)) sound->_playSound(id);
}

}  // namespace

// Upper and lower case count: "stone2" gives 1, "Cay3" gives 2 and "co15" gives 3, while "cay3"
// and "co3" fall through to the shovel.
int MouseDownRac::toolFor(const std::string& name) {
    if (startsWith(name, "sto")) return 1;
    if (startsWith(name, "Cay")) return 2;
    if (startsWith(name, "co1") || startsWith(name, "co2")) return 3;
    return HubClearingTools::kShovel;  // "nam", "ho " and anything else
}

void MouseDownRac::fields(eng::FieldVisitor& v) {
    v("mouseDownLockmap", mouseDownLockmap);
    v("idrac", idrac);
    v("idVpPhamap", idVpPhamap);
    v("vitricu", vitricu);
    v("mouseTime", mouseTime);
    v("vacham", vacham);
}

void MouseDownRac::start() {
    if (gameObject().getComponent<eng::Animator>()) startSequence(delayAnimation());
}

// The pieces of an area do not sway in step.
eng::Sequence MouseDownRac::delayAnimation() {
    auto* anim = gameObject().getComponent<eng::Animator>();
    anim->setEnabled(false);
    co_await eng::wait(eng::Random::range(0.0f, kMostAnimationDelay));
    // Looked up again, since the pointer taken before the wait may no longer be valid.
    if ((anim = gameObject().getComponent<eng::Animator>())) anim->setEnabled(true);
}

// The hub holds one selected piece, so a new selection replaces the last one.
void MouseDownRac::select() {
    if (HubMap* map = farm(world()).map) map->mouseDownRac.set(this);
    idVpPhamap = toolFor(gameObject().name);
}

void MouseDownRac::onPointerDown(const eng::PointerEvent&) {
    tap_.press(world(), mouseTime, vitricu);
}

void MouseDownRac::onPointerUp(const eng::PointerEvent&) {
    if (!tap_.release(world())) return;
    playSound(world(), kTapSound);
    select();
    if (HubClearingTools* tools = farm(world()).clearingTools)
        tools->_sinhCVPhamap(gameObject(), idVpPhamap);
}

void MouseDownRac::onOverlapStay(eng::Collider2D& other) {
    if (!vacham || other.gameObject().tag != "vatpham") return;
    // Started before the tool is checked, so a tool of the wrong kind also begins the pause. While
    // vacham is false, a tool resting on the piece does not ask again.
    startSequence(delayVacham());
    auto* tool = other.gameObject().getComponent<HatgiongForllow>();
    if (!tool || tool->idHatgiong != toolFor(gameObject().name)) return;
    select();
    // The matching tool brought to the piece asks to clear it.
    if (HubClearingTools* tools = farm(world()).clearingTools)
        tools->showDialogBuyVatpham(idVpPhamap);
}

eng::Sequence MouseDownRac::delayVacham() {
    vacham = false;
    co_await eng::wait(kToolDebounce);
    vacham = true;
}

eng::Sequence MouseDownRac::delayXoarac(int idvp) {
    const eng::Vec3 at = transform().position();
    const LockmapControll* controll =
        mouseDownLockmap ? mouseDownLockmap->lockmapControll.get() : nullptr;
    // A tool number outside the list or an empty slot only skips the animation; the piece is still
    // cleared.
    if (controll && idvp >= 0 && static_cast<std::size_t>(idvp) < controll->animvatpham.size())
        if (eng::GameObject* tpl = controll->animvatpham[static_cast<std::size_t>(idvp)].get())
            world().destroy(world().spawn(*tpl, at, 0), kAnimationLifetime);
    // Keeps the piece from being tapped and selected again during the two waits.
    if (auto* collider = gameObject().getComponent<eng::Collider2D>()) collider->setEnabled(false);
    const std::string& name = gameObject().name;
    if (startsWith(name, "Cay")) {
        playSound(world(), kTreeFallsSound);
        if (auto* anim = gameObject().getComponent<eng::Animator>()) anim->setTrigger("caydo");
    }
    // Sound and effect come after 1.0 s and the removal 0.7 s later, 1.7 s in all; the tool's
    // animation, with its 1.2 s, ends in between.
    co_await eng::wait(kFirstStep);
    const bool stone = startsWith(gameObject().name, "sto");
    playSound(world(), stone ? kStoneSound : kClearedSound);
    if (HubFeedback* feedback = farm(world()).feedback)
        feedback->playEff(stone ? kStoneEffect : kClearedEffect, at);
    co_await eng::wait(kSecondStep);
    // The feedback is given the piece itself, so it has to come before the destroy.
    if (HubFeedback* feedback = farm(world()).feedback)
        feedback->_sinhObjThuhoach(gameObject(), 0, "rac");
    world().destroy(&gameObject());
}
