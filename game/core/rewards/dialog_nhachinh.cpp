/*
 * Opens the achievements panel on a tap and handles clicks on its entries. The pointer handlers
 * feed a shared tap test, and a successful release opens the panel and scrolls to the first
 * completed entry. Clicking a completed entry starts a sequence that plays the hide animation,
 * waits, announces the experience, then empties the list and tries to scroll again. Entries are
 * found as children of contentThanhtich, so position in that list matters to callers.
 */
#include "game/core/rewards/dialog_nhachinh.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/ui/ui_rect.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/camera_lock.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/rewards/item_thanhtich.h"
#include "game/core/rewards/panel_text.h"

VELMORA_GAME_COMPONENT(DialogNhachinh)

void DialogNhachinh::fields(eng::FieldVisitor& v) {
    v("dataThanhtich", dataThanhtich);
    v("itemtt", itemtt);
    v("btnShowThanhtich", btnShowThanhtich);
    v("dialogThanhtich", dialogThanhtich);
    v("contentThanhtich", contentThanhtich);
    v("scrollRect", scrollRect);
    v("mouseTime", mouseTime);
    v("vitricu", vitricu);
}

void DialogNhachinh::start() {
    loadItemthanhtich();
}

void DialogNhachinh::onPointerDown(const eng::PointerEvent&) {
    // Press and release go to the same tap_ object, which needs the press first to judge whether
    // the release ends a tap.
    tap_.press(world(), mouseTime, vitricu);
}

void DialogNhachinh::onPointerUp(const eng::PointerEvent&) {
    if (tap_.release(world())) btnShowThanhtichClick();
}

void DialogNhachinh::loadItemthanhtich() {
    eng::GameObject* content = contentThanhtich.get();
    if (!content) return;
    // An entry being destroyed can still be among the children, so it is skipped instead of being
    // destroyed twice.
    for (const auto& entry : content->children())
        if (!entry->isDestroying()) world().destroy(entry.get());
}

// Opens like every other dialog of the farm: the camera holds still and the main buttons slide
// away until the panel's close brings them back.
void DialogNhachinh::btnShowThanhtichClick() {
    Until::flags(world()).showPanel = true;
    setCameraLock(world(), true);
    if (HubDialogs* dialogs = farm(world()).dialogs) dialogs->hidenButton(true);
    if (dialogThanhtich) dialogThanhtich->setActive(true);
    CenterToItemComplete();
}

// The list starts at the first completed entry. The content keeps its own x: only the vertical
// offset moves, to the entry's distance from the top.
void DialogNhachinh::CenterToItemComplete() {
    eng::GameObject* content = contentThanhtich.get();
    if (!content) return;
    for (const auto& entry : content->children()) {
        if (entry->isDestroying()) continue;
        const auto* item = entry->getComponent<ItemThanhtich>();
        // Children without an ItemThanhtich are passed over like uncompleted ones; if nothing
        // qualifies, the scroll offset stays where it was.
        if (!item || !item->completed()) continue;
        auto* contentRect = content->getComponent<eng::UIRect>();
        auto* entryRect = entry->getComponent<eng::UIRect>();
        // An entry at y -240 sets the content's offset to 240, since fabs drops the sign.
        if (contentRect && entryRect)
            contentRect->anchoredPosition.y = std::fabs(entryRect->anchoredPosition.y);
        return;
    }
}

void DialogNhachinh::btnThanhTichClick(int pos, int idthanhtich) {
    eng::GameObject* content = contentThanhtich.get();
    // pos is a child index, while idthanhtich is a catalogue id. The sign is tested before the
    // cast, because -1 as size_t would become a huge index.
    eng::GameObject* entry =
        content && pos >= 0 ? content->child(static_cast<std::size_t>(pos)) : nullptr;
    const auto* item = entry ? entry->getComponent<ItemThanhtich>() : nullptr;
    if (item && item->completed()) {
        startSequence(delayDestroyThanhtich(eng::Ref<eng::GameObject>(entry), idthanhtich));
        return;
    }
    sayOverPanel(world(), Until::checkLanguage() ? "Vui lòng hoàn thành yêu cầu"
                                                 : "Please complete the request");
}

// Parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to a caller's temporary would dangle after the wait.
eng::Sequence DialogNhachinh::delayDestroyThanhtich(eng::Ref<eng::GameObject> entry,
                                                    int idthanhtich) {
    // An entry that is gone or has no Animator skips the animation, but the rest of the claim
    // still runs.
    if (auto* anim = entry ? entry->getComponent<eng::Animator>() : nullptr)
        anim->setTrigger("hiden");
    // Gives the hide animation 0.22 seconds to play before the list is emptied.
    co_await eng::wait(kHideSeconds);
    if (btnShowThanhtich) btnShowThanhtich->setActive(false);
    const Thanhtich* record = dataThanhtich ? dataThanhtich->find(idthanhtich) : nullptr;
    // An id without a record is announced as 0 exp.
    const std::string exp = std::to_string(record ? record->exp : 0);
    sayOverPanel(world(), (Until::checkLanguage() ? "Đã nhận: " : "Received: ") + exp + " exp");
    // Clears every entry, not just the claimed one.
    loadItemthanhtich();
    CenterToItemComplete();
}
