/*
 * Drives the seed list of the planting dialog. The plot tag in the shared flags selects which list
 * and scroll view are in use, and enabling the dialog refreshes that list's cards for the chosen
 * land's level. Picking a card plants on the plot held by the land share and closes the dialog.
 * The second component turns a button's action text into a scroll or close call.
 */
#include "game/land/dialog_caytrong.h"

#include "engine/ui/ui_button.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/land/hub_land.h"
#include "game/land/hub_seed_bar.h"
#include "game/land/instane_hatgiong.h"
#include "game/land/land_common.h"

VELMORA_GAME_COMPONENT(DialogCaytrong)
VELMORA_GAME_COMPONENT(DialogCaytrongButton)

namespace {
constexpr float kArrowStep = 0.01f;
constexpr float kNextVelocity = -1000.0f;
constexpr float kNudgeVelocity = 350.0f;
}  // namespace

void DialogCaytrong::onEnable() {
    (void)land::prefs(world()).getLevel();  // the player's level does not lock seeds; the land does
    unlockItem(0);
}

// Turns a seed id into the child index of its card within the list of one land. On "odat2" ids up
// to 12 lose 7, so 8 gives 1 and 12 gives 5; on "odat3" ids lose 13, so 14 gives 1. Other cases
// keep the id. A small id can give a negative index, which the caller has to reject.
int DialogCaytrong::getIdMapTfContent(const std::string& plotTag, int idbtn) {
    if (plotTag == "odat2" && idbtn <= 12) return idbtn - 7;
    if (plotTag == "odat3") return idbtn - 13;
    return idbtn;
}

int DialogCaytrong::getIdMapTfContent(int idbtn) {
    return getIdMapTfContent(Until::flags(world()).tagOdat, idbtn);
}

// A tag without a seed bar gives a negative index, which falls back to the first list.
int DialogCaytrong::getIdScrollRect() const {
    const int bar = HubSeedBar::barIndexOf(Until::flags(world()).tagOdat);
    return bar < 0 ? 0 : bar;
}

eng::GameObject* DialogCaytrong::getContent() const {
    const auto i = static_cast<std::size_t>(getIdScrollRect());
    return i < tfContent.size() ? tfContent[i].get() : nullptr;
}

eng::UIScrollView* DialogCaytrong::getScroll() const {
    const auto i = static_cast<std::size_t>(getIdScrollRect());
    return i < scrollRect.size() ? scrollRect[i].get() : nullptr;
}

// The argument is ignored: the level comes from the seed bar's chosen land, or is 0 when there is
// no seed bar.
void DialogCaytrong::unlockItem(int /*level*/) {
    eng::GameObject* content = getContent();
    HubSeedBar* bar = farm(world()).seedBar;
    if (!content) return;
    const int landLevel = bar ? bar->currentLevelLandChoose : 0;
    // The first child of the list is not a seed card.
    for (std::size_t i = 1; i < content->childCount(); ++i)
        if (auto* seed = content->child(i)->getComponent<InstaneHatgiong>())
            seed->showFor(landLevel);
}

// The id has two uses: mapped, it finds the card to test for a lock; unmapped, it is the seed
// number handed to the plot. An index outside the list or a locked card returns early and leaves
// the dialog open. Otherwise the dialog closes, even when no plot is set.
void DialogCaytrong::btnHatgiongclick(int id) {
    eng::GameObject* content = getContent();
    const int index = getIdMapTfContent(id);
    if (!content || index < 0 || static_cast<std::size_t>(index) >= content->childCount()) return;
    const auto* seed = content->child(index)->getComponent<InstaneHatgiong>();
    if (seed && seed->locked()) return;
    if (HubLand* land = farm(world()).land)
        if (OdatControll* plot = land->objOdatclick.get()) plot->trongcay(id);
    closeDialog();
}

void DialogCaytrong::closeDialog() {
    startClose(*this, gameObject(), false);
}

void DialogCaytrong::btnNext() {
    eng::UIScrollView* s = getScroll();
    if (!s) return;
    // The small step is taken only from a standstill; a press while the list is still moving just
    // renews the velocity.
    if (s->velocity.x == 0)
        s->setHorizontalNormalizedPosition(s->horizontalNormalizedPosition() + kArrowStep);
    s->velocity = {kNextVelocity, 0};
}

// Zero counts as left. Position and velocity have opposite signs: left takes 0.01 off the position
// and sets the velocity to +350, right does the reverse. Unlike btnNext(), the step is taken
// whether or not the list is moving.
void DialogCaytrong::dragScrollHo(int direction) {
    eng::UIScrollView* s = getScroll();
    if (!s) return;
    if (direction <= 0) {
        s->setHorizontalNormalizedPosition(s->horizontalNormalizedPosition() - kArrowStep);
        s->velocity = {kNudgeVelocity, 0};
    } else {
        s->setHorizontalNormalizedPosition(s->horizontalNormalizedPosition() + kArrowStep);
        s->velocity = {-kNudgeVelocity, 0};
    }
}

// The action and the dialog are read at the click, not here, so they may be set after waking. Any
// text other than "next", "left" or "right", including an empty one, closes the dialog.
void DialogCaytrongButton::awake() {
    auto* button = gameObject().getComponent<eng::UIButton>();
    if (!button) return;
    button->onClick.add(this, [this] {
        DialogCaytrong* d = dialog.get();
        if (!d) return;
        if (action == "next")
            d->btnNext();
        else if (action == "left")
            d->dragScrollHo(-1);
        else if (action == "right")
            d->dragScrollHo(1);
        else
            d->closeDialog();
    });
}
