/*
 * Tells a tap on a seed button from a drag and turns a long enough pull into a spawned seed. A
 * press stores its point and clears dragged_, the start of a drag sets it, and the click handler
 * plants only while it is still clear. Drag events feed the scroll view until the pull enters its
 * window, where the shared checkInstanHatgiong flag lets one seed out.
 */
#include "game/land/instane_hatgiong.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/land/dialog_caytrong.h"
#include "game/land/hub_seed_bar.h"
#include "game/land/land_common.h"

VELMORA_GAME_COMPONENT(InstaneHatgiong)

namespace {
// Searches from the button itself upward, so the nearest dialog wins; with none found the tap does
// nothing.
DialogCaytrong* dialogAbove(eng::GameObject* o) {
    for (; o; o = o->parent())
        if (auto* d = o->getComponent<DialogCaytrong>()) return d;
    return nullptr;
}
}  // namespace

void InstaneHatgiong::awake() {
    if (auto* button = gameObject().getComponent<eng::UIButton>()) {
        button->onClick.add(this, [this] {
            if (dragged_) return;
            if (DialogCaytrong* d = dialogAbove(&gameObject())) d->btnHatgiongclick(idhatgiong);
        });
    }
}

bool InstaneHatgiong::locked() const {
    return objLock && objLock->activeSelf();
}

void InstaneHatgiong::showFor(int landLevel) {
    // The level itself counts as open: with levelUnlock 2, a plot at level 2 shows the card open
    // and one at level 1 shows it locked.
    const bool open = landLevel >= levelUnlock;
    if (eng::GameObject* lock = objLock.get()) lock->setActive(!open);
    if (eng::GameObject* normal = objNormal.get()) normal->setActive(open);
    if (eng::UILabel* caption = txtLock.get())
        caption->text = land::say("Mở khóa cấp ", "Unlock Level ") + std::to_string(levelUnlock);
}

eng::Vec3 InstaneHatgiong::worldCentre() const {
    const auto* rect = gameObject().getComponent<eng::UIRect>();
    if (!rect) return transform().position();
    eng::Rect r = rect->screenRect();
    return eng::Camera::of(world()).screenToWorld({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0});
}

void InstaneHatgiong::onPointerDown(const eng::PointerEvent& e) {
    vitricu = e.world;
    dragged_ = false;
}

void InstaneHatgiong::onBeginDrag(const eng::PointerEvent& e) {
    dragged_ = true;
    if (eng::UIScrollView* s = scrollRect.get()) s->beginDrag(e);
}

void InstaneHatgiong::onPointerDrag(const eng::PointerEvent& e) {
    eng::UIScrollView* s = scrollRect.get();
    if (s) s->drag(e);
    // A press at y 1.0 with the finger now at 1.5 gives 0.5, inside the window; exactly 0.3 does
    // not count.
    const float dy = std::fabs(vitricu.y - e.world.y);
    if (!inPullWindow(dy) || Until::flags(world()).checkInstanHatgiong || locked()) return;
    HubSeedBar* bar = farm(world()).seedBar;
    if (!bar) return;
    // Raised before the spawn, so the later drag events of the same pull do not make a second
    // seed.
    Until::flags(world()).checkInstanHatgiong = true;
    bar->_sinhhatgiong(worldCentre(), idhatgiong);
    if (s) s->endDrag(e);
}

void InstaneHatgiong::onEndDrag(const eng::PointerEvent& e) {
    if (eng::UIScrollView* s = scrollRect.get()) s->endDrag(e);
}
