/*
 * Carries a building across the grid, from press to saved square. A press held through two timed
 * stages, or a purchase, puts it in move mode; drags then move it and remember the square under it
 * in postarget, a release drops it there, and saveData() makes the drop permanent. posCurrent and
 * idluoinow follow the drops, while posOdl is the square a blocked drop returns to. Overlap
 * reports fill obstacles_, which blocks both the drop and the confirm. setMode() ties these steps
 * to the farm's shared flags, the buttons and the building's look.
 */
#include "game/layout/move_obj.h"

#include <algorithm>

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/camera_lock.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/core/sound_controller.h"
#include "game/layout/building_links.h"
#include "game/layout/hub_grid.h"
#include "game/layout/mouse_down_hangrao.h"
#include "game/layout/obj_id_map_pos_instance.h"
#include "game/layout/set_oder.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(MoveObj)

namespace {

constexpr const char* kBlockedTint = "#FF1717";
constexpr const char* kNormalTint = "#FFFFFF";

// Where a dragged building may go on screen, in pixels of the 1280x720 layout the HUD is made
// for: clear of the screen's edges, the coin and level panels above and the HUD and move
// buttons below, so it can always be grabbed again.
constexpr float kDragMarginSide = 100.0f;
constexpr float kDragMarginTop = 180.0f;
constexpr float kDragMarginBottom = 170.0f;

// Clamps a screen point to the allowed band. On a 1920x1080 screen the scale is 1.5, so x stays
// within 150 to 1770 and y within 270 to 825.
eng::Vec2 keepGrabbable(eng::Vec2 screen, const eng::Camera& cam) {
    const float w = static_cast<float>(cam.screenWidth), h = static_cast<float>(cam.screenHeight);
    // The HUD's canvases fit the 1280x720 layout into the screen.
    const float scale = std::min(w / 1280.0f, h / 720.0f);
    const float left = kDragMarginSide * scale, right = w - kDragMarginSide * scale;
    const float top = kDragMarginTop * scale, bottom = h - kDragMarginBottom * scale;
    // The margins can meet only on a screen without size; std::clamp must not be called with its
    // bounds crossed.
    if (left >= right || top >= bottom) return screen;
    return {std::clamp(screen.x, left, right), std::clamp(screen.y, top, bottom)};
}

HubGrid* grid(eng::World& world) {
    return farm(world).grid;
}

// Null for a missing parent or an index past the end; a negative id cast to size_t is huge and so
// gives null too.
eng::GameObject* childAt(const eng::GameObject* o, std::size_t i) {
    return o && i < o->childCount() ? o->child(i) : nullptr;
}

}  // namespace

void MoveObj::fields(eng::FieldVisitor& v) {
    v("idluoinow", idluoinow);
    v("dcdat", dcdat);
    v("imgmuiten", imgmuiten);
    v("posCurrent", posCurrent);
    v("postarget", postarget);
    v("posOdl", posOdl);
    v("tfLuoi", tfLuoi);
    v("localscale", localscale);
    v("boxClick", boxClick);
    v("mSprite", mSprite);
    v("mSprite2", mSprite2);
    v("conSprite", conSprite);
    v("anim", anim);
    v("coint", coint);
    v("gem", gem);
    v("groupBtnMove", groupBtnMove);
}

// Creation-time values are in place before the grid restores a fence piece's look, so the piece
// keeps the variant it is given in `localscale`.
void MoveObj::awake() {
    HubGrid* h = grid(world());
    tfLuoi = h && h->tfLuoi ? h->tfLuoi.get() : world().findByName("Grounds");
    // A button group already set through the fields is kept; the hub or the name lookup only fills
    // a gap.
    if (!groupBtnMove) groupBtnMove = h ? h->moveButtons() : world().findByName("groupBtnMove");
    eng::parseHtmlColor(kBlockedTint, color);
    eng::parseHtmlColor(kNormalTint, noColor);
    localscale = 0;
    // The way back for a new building whose drop is blocked before it ever had a square.
    createdAt_ = transform().position();
}

void MoveObj::start() {
    // A new building has no square until it is first dropped on one.
    if (mode_ != Mode::New) {
        // The saved square id doubles as the child index under tfLuoi.
        eng::GameObject* square = childAt(tfLuoi.get(), static_cast<std::size_t>(idluoinow));
        posCurrent = square ? square->getComponent<MouseDownLuoi>() : nullptr;
        posOdl = posCurrent;
        return;
    }
    // Bought: the shop set the mode at once (the farm knows a building is being placed); its
    // look follows once its parts have started.
    _addRigitboby();
    showMoveMode();
    if (HubGrid* h = grid(world())) h->setParent(gameObject());
}

// --- modes

void MoveObj::setMode(Mode next) {
    // The old mode decides whether there is a move mode to undo, so it is read before being
    // overwritten.
    const Mode was = mode_;
    mode_ = next;
    UntilFlags& flags = Until::flags(world());
    switch (next) {
        case Mode::New:
            flags.checkInstanceObj = true;
            break;
        case Mode::Moving:
            flags.moveObj = true;
            // Obstacles left from an earlier carry would block this one from the start.
            obstacles_.clear();
            showMoveMode();
            if (HubGrid* h = grid(world())) h->objInstance = &gameObject();
            break;
        case Mode::ReleasedEarly:
            // Undoes the lift that longPressFirst() gave the pictures.
            sortingLayer("Default");
            setPicturesLayer("Default");
            break;
        case Mode::Placed:
            // Coming from Holding or ReleasedEarly, nothing was switched on. Running endMoveMode()
            // then would clear the shared flags and hide the buttons while another building is
            // being placed, as onPointerDown() can do.
            if (was == Mode::Moving || was == Mode::New) endMoveMode();
            break;
        case Mode::Holding:
            break;
    }
}

void MoveObj::showMoveMode() {
    HubGrid* h = grid(world());
    if (h) h->tatBoxClick(false);
    if (auto* box = boxClick.get()) box->setEnabled(false);
    if (auto* a = anim.get()) {
        a->setBool("move", true);
        // Only endMoveMode() sets "put", and a new building has not been through it yet.
        if (mode_ == Mode::Moving) a->setBool("put", false);
    }
    showButtonMove(true);
    sortingLayer("move");
    if (h) h->moveObj = this;
}

void MoveObj::endMoveMode() {
    if (HubGrid* h = grid(world())) h->tatBoxClick(true);
    if (auto* box = boxClick.get()) box->setEnabled(true);
    if (auto* a = anim.get()) {
        a->setBool("move", false);
        a->setBool("put", true);
    }
    sortingLayer("Default");
    // Also clears the obstacles, keepBody_ and the camera lock, so nothing of this carry reaches
    // the next.
    _DestroyRigitbody();
    UntilFlags& flags = Until::flags(world());
    flags.checkInstanceObj = false;
    flags.moveObj = false;
    showButtonMove(false);
}

// Sets the renderers directly, while sortingLayer() goes through SetOder; missing pictures are
// skipped.
void MoveObj::setPicturesLayer(const char* nameLayer) {
    for (eng::SpriteRenderer* r : {mSprite.get(), mSprite2.get(), conSprite.get()})
        if (r) r->setSortingLayer(nameLayer);
}

eng::Vec3 MoveObj::arrowPoint() const {
    eng::Vec3 p = transform().position();
    const BuildingKind k = kind();
    // A pen at (3, 4) gets its arrows at (3, 6), a decoration there at (3, 5).
    if (k == BuildingKind::Factory || k == BuildingKind::Pen) return {p.x, p.y + 2.0f, 0.0f};
    if (k == BuildingKind::Decoration) return {p.x, p.y + 1.0f, 0.0f};
    return {p.x, p.y, 0.0f};
}

void MoveObj::sortingLayer(const char* nameLayer) {
    if (auto* order = gameObject().getComponent<SetOder>()) order->sortingLayer(nameLayer);
}

// --- long press

void MoveObj::onPointerDown(const eng::PointerEvent& e) {
    if (Until::flags(world()).showPanel || eng::Input::isPointerOverScreenControl(world())) return;
    const eng::Camera& cam = eng::Camera::of(world());
    dist = cam.worldToScreen(transform().position());
    // The grab offset in pixels: pressing at x 500 a building drawn at 480 gives 20, so a drag to
    // 600 puts it at 580 and it does not jump under the finger.
    posX = e.screen.x - dist.x;
    posY = e.screen.y - dist.y;
    // The offset above is taken before this return because a building already in move mode needs
    // it for each new drag.
    if (demMove() || Until::flags(world()).moveObj) return;
    offset = transform().position().xy() - e.world.xy();
    posStart = posCurrent ? posCurrent->transform().position() : transform().position();
    if (Until::flags(world()).checkInstanceObj) {
        setMode(Mode::Placed);  // another building is being placed: no long press
    } else {
        setMode(Mode::Holding);
        stopSequence(stopdem);
        stopdem = startSequence(longPressFirst());
    }
    // Set after the sequence is started, but longPressFirst() reads both values only once its wait
    // is over.
    mouseTime = static_cast<float>(world().time());
    vitricu = e.world;
}

eng::Sequence MoveObj::longPressFirst() {
    co_await eng::wait(kFirstHoldSeconds);
    const eng::Vec3 pointer = eng::Input::pointerWorldPosition(world());
    // The hold counts only if the finger is still within 0.2 world units of the press and more
    // than 0.4 s have passed.
    if ((pointer.xy() - vitricu.xy()).length() > kHoldTravel ||
        static_cast<float>(world().time()) - mouseTime <= kHoldMinSeconds)
        co_return;
    setPicturesLayer("move");
    if (!effectmove) {
        if (eng::GameObject* arrows = imgmuiten.get())
            effectmove = world().spawn(*arrows, arrowPoint());
        // The second stage starts only together with freshly made arrows, and any earlier run of
        // it is stopped first.
        stopSequence(animMove);
        animMove = startSequence(longPressSecond());
    } else {
        effectmove->setActive(true);
    }
}

eng::Sequence MoveObj::longPressSecond() {
    if (kind() == BuildingKind::Pen)
        if (HubTimerPanel* h = farm(world()).timerPanel) h->destroyHand();
    co_await eng::wait(kSecondHoldSeconds);
    // onPointerUp() stops the first stage but not this one, so a release is noticed here by mode.
    // The timer from ReleasedEarly back to Placed runs 1.0 s and must stay longer than this 0.8 s
    // wait, or a released building would start moving.
    if (mode_ == Mode::ReleasedEarly || demMove()) co_return;
    setMode(Mode::Moving);
}

// --- dragging

void MoveObj::onPointerDrag(const eng::PointerEvent& e) {
    if (Until::flags(world()).showPanel || eng::Input::isPointerOverScreenControl(world()) ||
        !demMove())
        return;
    setCameraLock(world(), true);
    // Keeps the delayed removal set up by an earlier release from taking the body away in
    // mid-drag.
    keepBody_ = true;
    _addRigitboby();
    if (auto* box = boxClick.get()) box->setEnabled(false);

    // The finger wins over a glide still running from the last drop.
    if (auto* tweens = world().find<eng::Tweens>())
        tweens->cancel(gameObject(), eng::TweenProperty::Position);
    eng::Camera& cam = eng::Camera::of(world());
    const float z = transform().position().z;
    const eng::Vec2 wanted{e.screen.x - posX, e.screen.y - posY};
    // wanted is where the finger asks the building to be, held is the nearest point inside the
    // band; they differ only at the edges.
    const eng::Vec2 held = keepGrabbable(wanted, cam);
    // Past the band the farm slides under the building instead: the camera moves by what the
    // finger overshoots, so the building goes where the finger points and stays grabbable.
    if (const float ppu = cam.pixelsPerUnit(); ppu > 0) {
        // With a right limit of 1180, a wanted x of 1240 overshoots by 60; at 100 pixels per unit
        // the camera moves 0.6 to the right. Screen y grows downward and world y upward, hence the
        // minus for y.
        cam.position.x += (wanted.x - held.x) / ppu;
        cam.position.y -= (wanted.y - held.y) / ppu;
    }
    // Converted after the camera has moved, so the world point already includes the shift.
    eng::Vec3 to = cam.screenToWorld({held.x, held.y, 0});
    to.z = z;
    transform().setPosition(to);
    // Over an obstacle no square is searched for, and postarget keeps the last one found.
    if (checkVacham()) return;
    auto* physics = world().find<eng::Physics2D>();
    if (!physics) return;
    physics->syncTransforms();
    // A short ray straight up from the building. Taken squares have their polygon switched off, so
    // they are not hit.
    eng::RaycastHit2D hit = physics->raycast(to.xy(), {0, 1}, kRayLength, "ground");
    MouseDownLuoi* square =
        hit ? hit.collider->gameObject().getComponent<MouseDownLuoi>() : nullptr;
    if (!square) return;
    postarget = square;
    // Pulled halfway toward the square; the depth stays so the lifted building keeps the pointer.
    const eng::Vec3 s = square->transform().position();
    // A finger at x 2.0 and a square at 3.0 show the building at 2.5. The next drag event starts
    // from the finger again, so the pull does not add up.
    transform().setPosition({(to.x + s.x) * 0.5f, (to.y + s.y) * 0.5f, z});
}

// --- release

void MoveObj::glideTo(eng::Vec3 to) {
    // Squares lie at their own depth; the building keeps its own while it glides.
    to.z = transform().position().z;
    eng::tweenPosition(gameObject(), to, kGlideSeconds);
}

void MoveObj::onPointerUp(const eng::PointerEvent&) {
    vitricu = {};
    stopSequence(stopdem);  // a release ends the long press: no arrows come after it
    if (demMove()) {
        // Three outcomes: back to posStart when it may not be put down, back to the saved square
        // when blocked, otherwise down on postarget. If no square was ever found, it stays where
        // it was let go.
        if (!dcdat) {
            glideTo(posStart);
        } else if (postarget) {
            if (checkVacham())
                returnToSavedSquare();
            else
                dropOnTarget();
        }
        // Whatever the drop, the camera pans again once the finger is off.
        setCameraLock(world(), false);
    } else {
        setMode(Mode::ReleasedEarly);
        invoke(kEarlyReleaseBlock, [this] {
            // A new press within the second may have changed the mode, which this must not
            // overwrite.
            if (mode_ == Mode::ReleasedEarly) setMode(Mode::Placed);
        });
    }
    if (effectmove) world().destroy(effectmove.get());
    effectmove.reset();
    invoke(kBodyLinger, [this] {
        // Tested when the timer fires: once a drag has set keepBody_, the body outlives the
        // release and goes when move mode ends.
        if (!keepBody_) _DestroyRigitbody();
    });
}

void MoveObj::placeOnSquare(MouseDownLuoi& square) {
    const eng::Vec3 at = square.transform().position();
    // Already at the square, so the glide in dropOnTarget() has no distance to cover.
    transform().setPosition({at.x, at.y, transform().position().z});
    postarget = &square;
    dropOnTarget();
}

// Needs a postarget; both callers make sure of one. Nothing is saved here, only the squares' free
// state and the current square change.
void MoveObj::dropOnTarget() {
    MouseDownLuoi* target = postarget.get();
    glideTo(target->transform().position());
    // The old square is opened before the target is closed. Dropped on the same square, the
    // reverse order would leave it marked free under the building.
    if (MouseDownLuoi* old = posCurrent.get()) old->endBoxLuoi(true);
    target->endBoxLuoi(false);
    idluoinow = target->idLuoi;
    posCurrent = target;
    setCameraLock(world(), false);
    invoke(kReorderSeconds, [this] {
        if (auto* order = gameObject().getComponent<SetOder>()) order->reloadOrder();
    });
    // A new building has no saved square, so its last good drop serves as the one to return to.
    // For a placed building posOdl waits for the confirm.
    if (mode_ == Mode::New) posOdl = posCurrent;
}

// Back onto the square it was saved on, which is then the square a confirm writes; a new
// building that never stood on a square goes back to where it was created.
void MoveObj::returnToSavedSquare() {
    MouseDownLuoi* saved = posOdl.get();
    if (saved) {
        glideTo(saved->transform().position());
        // Only a different square is given back; on the saved one the marking is already right.
        if (MouseDownLuoi* old = posCurrent.get(); old && old != saved) {
            old->endBoxLuoi(true);
            saved->endBoxLuoi(false);
        }
        posCurrent = saved;
        idluoinow = saved->idLuoi;
    } else {
        glideTo(createdAt_);
    }
    // Null when there is no saved square, and saveData() then refuses until a drop finds one.
    postarget = saved;
    setCameraLock(world(), false);
    invoke(kBackDepthSeconds, [this] {
        eng::Vec3 p = transform().position();
        transform().setPosition({p.x, p.y, kBackDepth});
    });
}

// --- obstacles

void MoveObj::tint(const eng::Color& c) {
    if (eng::SpriteRenderer* r = mSprite.get()) r->setColor(c);
}

// Blocked while any obstacle overlaps, whatever else the building touches at the same time.
void MoveObj::onOverlapStay(eng::Collider2D& other) {
    if (!demMove()) return;
    if (!isObstacleFor(other.gameObject().tag, gameObject().tag)) return;
    // Overlaps are reported again and again while they last, so an obstacle is listed once.
    const bool known = std::any_of(obstacles_.begin(), obstacles_.end(),
                                   [&](const eng::Ref<eng::Collider2D>& r) { return r == &other; });
    if (!known) obstacles_.emplace_back(&other);
    // The red shows only while the building's own tap area is off, as it is when carried.
    if (auto* box = boxClick.get(); !box || !box->enabled()) tint(color);
}

void MoveObj::onOverlapExit(eng::Collider2D& other) {
    if (!demMove()) return;
    // Obstacles that were destroyed or unregistered are dropped as well; otherwise they could keep
    // the building blocked with no exit to come.
    std::erase_if(obstacles_, [&](const eng::Ref<eng::Collider2D>& r) {
        return !r || r == &other || !r->registered();
    });
    // Leaving one of two obstacles keeps the red until the other is left too.
    if (checkVacham()) return;
    if (auto* box = boxClick.get(); !box || !box->enabled()) tint(noColor);
}

// --- move buttons

void MoveObj::showButtonMove(bool check) {
    eng::GameObject* group = groupBtnMove.get();
    if (!group) return;
    // A factory or pen that is already placed does not get the first button; a newly bought one
    // does.
    const bool keepsPlace =
        mode_ != Mode::New && (kind() == BuildingKind::Factory || kind() == BuildingKind::Pen);
    for (std::size_t i = 0; i < std::min<std::size_t>(3, group->childCount()); ++i) {
        const bool shown = (i == 0 && keepsPlace) ? false : check;
        // The animator flag is the reverse of shown: for a placed factory with check true, the
        // first button gets "hiden" true and the next two false.
        if (auto* a = group->child(i)->getComponent<eng::Animator>()) a->setBool("hiden", !shown);
    }
}

// Fences step to their next look; other buildings mirror by the sign of the x scale, so 1 becomes
// -1 and back. Neither is saved until the confirm.
void MoveObj::changRotation() {
    if (kind() == BuildingKind::Fence) {
        if (auto* fence = gameObject().getComponent<MouseDownHangrao>()) fence->rotation();
        if (auto* order = gameObject().getComponent<SetOder>()) order->reloadOrder();
        return;
    }
    const eng::Vec3 s = transform().localScale;
    transform().localScale = {s.x > 0 ? -1.0f : 1.0f, 1.0f, 1.0f};
}

// --- confirm and remove

void MoveObj::removeData() {
    showButtonMove(false);
    // Without a saved square there is no record to delete. posOdl itself is left set, and
    // saveData() replaces it afterwards.
    if (MouseDownLuoi* saved = posOdl.get()) {
        saved->endBoxLuoi(true);
        if (auto* prefs = PlayerPrefsController::instance(world()))
            prefs->removeObjLuoi(saved->idLuoi);
    }
}

void MoveObj::refuse(const char* vi, const char* en) {
    if (HubFeedback* feedback = farm(world()).feedback)
        feedback->showObjText(transform().position(), Until::checkLanguage() ? vi : en, true);
}

void MoveObj::saveData() {
    HubGrid* h = grid(world());
    MouseDownLuoi* target = postarget.get();
    // The checks that can refuse come before any change, so a refusal leaves the building, the
    // coins and the saved data as they were.
    if (!target || !checkSave()) {
        if (h) refuse("Không đủ chỗ trống", "There is no space");
        return;
    }
    PlayerPrefsController* prefs = PlayerPrefsController::instance(world());
    // A new building is paid for on confirm, and the balance may have fallen since the shop
    // checked it (a refresh on resume): refused then, nothing placed, still in move mode.
    const bool bought = mode_ == Mode::New;
    // With a price of 150, a balance of 120 is refused and 150 is enough.
    if (bought && (!prefs || prefs->getCoin() < coint)) {
        if (h) refuse("Không đủ vàng", "Not enough gold");
        return;
    }
    // It stands on its square from now on, even when the glide from the drop is still running.
    if (auto* tweens = world().find<eng::Tweens>())
        tweens->cancel(gameObject(), eng::TweenProperty::Position);
    const eng::Vec3 onSquare = target->transform().position();
    transform().setPosition({onSquare.x, onSquare.y, transform().position().z});
    if (SoundController::instance(world()))
        SoundController::instance(world())->_playSound(kConfirmSound);
    // The factory, pen and well data below move from this square to the new one; without a saved
    // square both ends are the target.
    const int fromSquare = posOdl ? posOdl->idLuoi : target->idLuoi;
    // Must run before the target is closed and the new record written. Confirming on the same
    // square 12 first frees it and deletes its record, then takes it and writes it again.
    removeData();

    eng::GameObject& o = gameObject();
    const std::string& tag = o.tag;
    auto* entry = o.getComponent<ObjIdMapPosInstance>();
    const int id = entry ? entry->id : 0;
    const int square = target->idLuoi;
    // A fence keeps the look number that showVariant() put in localscale; for the others the value
    // is the mirror sign.
    if (kind() != BuildingKind::Fence) localscale = transform().localScale.get().x;
    target->endBoxLuoi(false);
    if (bought && prefs) prefs->exceptCoin(coint);

    if (prefs && isBuilding(kind())) {
        if (bought) {
            if (prefs->getBuildingObj(tag, id)) {
                // Buying the same tag and id again adds 7 to the stored level, so 12 becomes 19.
                // The first purchase also adds the building's own unlock level: 10 with nothing
                // stored gives 17.
                prefs->setLevelUnlockObj(tag, id, prefs->getLevelUnlockObj(tag, id) + 7);
            } else {
                prefs->setBuildingObj(tag, id, 1);
                prefs->setLevelUnlockObj(
                    tag, id,
                    building_links::ownUnlockLevel(o) + prefs->getLevelUnlockObj(tag, id) + 7);
            }
            if (kind() == BuildingKind::Factory) prefs->addIdNha(tag + std::to_string(id));
        }
        if (kind() == BuildingKind::Factory)
            prefs->saveIdNhamayLuoi(idluoinow, building_links::factoryIdLuoi(o));
        if (kind() == BuildingKind::Pen) {
            if (prefs->getLandauxaychuong(o.name)) prefs->landauxaychuong(o.name, 1);
            // Brings back what _addRigitboby() switched off when the pen was picked up.
            building_links::setActiveConvat(o, true);
            building_links::setIdChuong(o, idluoinow);
            prefs->moveChuongGa(fromSquare, idluoinow);
            building_links::changeAnimail(o, fromSquare, idluoinow);
        }
        if (kind() == BuildingKind::Well) {
            building_links::setIdGieng(o, idluoinow);
            building_links::changePosition(o, fromSquare, idluoinow);
        }
    }

    // Ends move mode only after the work above; bought was read earlier because the mode is no
    // longer New from here on.
    setMode(Mode::Placed);
    // The next move starts from this square, and a blocked drop returns to it.
    posOdl = target;
    if (prefs) prefs->saveObjLuoi(tag, id, localscale, square);
    if (auto* order = o.getComponent<SetOder>()) order->reloadOrder();
}

// --- the body that reports overlaps while the building is handled

void MoveObj::_addRigitboby() {
    // Called on each drag event, so a body already there ends it at once.
    if (gameObject().getComponent<eng::Rigidbody2D>()) return;
    if (kind() == BuildingKind::Pen) building_links::setActiveConvat(gameObject(), false);
    gameObject().addComponent<eng::Rigidbody2D>();
}

// Can run without a body: the camera lock and the obstacles are cleared either way.
void MoveObj::_DestroyRigitbody() {
    keepBody_ = false;
    setCameraLock(world(), false);
    obstacles_.clear();
    if (auto* body = gameObject().getComponent<eng::Rigidbody2D>()) world().destroyComponent(body);
}
