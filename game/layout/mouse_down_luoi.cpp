/*
 * Tracks presses on one grid square and opens or closes its polygon, which marks whether the
 * square is free. A press records its time and place and starts a hold timer; the release uses all
 * three to tell a tap from a hold or a drag, then stops the timer.
 */
#include "game/layout/mouse_down_luoi.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/base/component_types.h"
#include "game/base/until.h"

VELMORA_GAME_COMPONENT(MouseDownLuoi)

void MouseDownLuoi::fields(eng::FieldVisitor& v) {
    v("idLuoi", idLuoi);
    v("countClick", countClick);
    v("dichuyen", dichuyen);
    v("mouseTime", mouseTime);
    v("vitricu", vitricu);
    v("boxluoi", boxluoi);
}

void MouseDownLuoi::awake() {
    eng::Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, kDepth});
    boxluoi = gameObject().getComponent<eng::PolygonCollider2D>();
}

void MouseDownLuoi::endBoxLuoi(bool check) {
    if (eng::PolygonCollider2D* box = boxluoi.get()) box->setEnabled(check);
}

bool MouseDownLuoi::isFree() const {
    eng::PolygonCollider2D* box = boxluoi.get();
    // A square without a polygon counts as taken.
    return box && box->enabled();
}

eng::Sequence MouseDownLuoi::delayDichuyen() {
    co_await eng::wait(kHoldSeconds);
    dichuyen = true;
}

void MouseDownLuoi::onPointerDown(const eng::PointerEvent& e) {
    if (Until::flags(world()).showPanel || eng::Input::isPointerOverScreenControl(world())) return;
    hold_ = startSequence(delayDichuyen());
    mouseTime = static_cast<float>(world().time());
    vitricu = e.world;
}

void MouseDownLuoi::onPointerUp(const eng::PointerEvent& e) {
    if (Until::flags(world()).tapsBlocked()) return;
    // A press at 10.0 s counts as a tap if released at 10.1 s, but not at 10.3 s, since the limit
    // is 0.2 s.
    const bool quick = static_cast<float>(world().time()) - mouseTime < kTapSeconds;
    if (!eng::Input::isPointerOverScreenControl(world()) && !dichuyen &&
        (e.world.xy() - vitricu.xy()).length() <= kTapTravel && quick) {
        ++countClick;
        if (countClick == 2) {
            // A double tap closes the square itself until the farm is loaded again.
            if (auto* own = gameObject().getComponent<eng::PolygonCollider2D>())
                own->setEnabled(false);
            countClick = 0;
        }
    }
    // Stopping the timer keeps a short press from setting dichuyen after the finger is gone.
    stopSequence(hold_);
    dichuyen = false;
}
