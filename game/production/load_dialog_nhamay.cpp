/*
 * Drives a factory panel: its production clock, product list scrolling, product popup and extra
 * slots. The opener sets nhamayControll, tagNhamay and idNhamay, since they are not content
 * fields; the clock reads the factory through the first, and the slot purchases are stored under
 * the other two. loadDefault puts the slots in their locked state and loadBtnLock then opens the
 * bought ones, so they belong in that order. Buying a slot takes two steps, btnUnlockClick to
 * remember it and themOsx to open it after confirmation. NhamayDialogButton turns clicks into
 * these calls by its action text.
 */
#include "game/production/load_dialog_nhamay.h"

#include "engine/core/field_error.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/services/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/dialogs/mouse_down_close_dialog.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_guide.h"
#include "game/land/land_common.h"
#include "game/production/drag_item_make.h"
#include "game/production/hub_factories.h"
#include "game/production/item_make_btn.h"
#include "game/production/item_make_sp.h"
#include "game/production/popup_scale.h"

VELMORA_GAME_COMPONENT(LoadDialogNhamay)
VELMORA_GAME_COMPONENT(NhamayDialogButton)

namespace {

constexpr float kArrowStep = 0.01f;
constexpr float kNextVelocity = -1000.0f;
constexpr float kNudgeVelocity = 200.0f;

void setActive(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

eng::GameObject* objectOf(eng::Component* c) {
    return c ? &c->gameObject() : nullptr;
}

bool shown(const eng::GameObject* o) {
    return o && o->activeSelf();
}

// Gives null both for an index past the end and for an empty reference, so the slot accessors can
// be asked for any k.
template <class List>
auto* at(const List& list, std::size_t k) {
    return k < list.size() ? list[k].get() : nullptr;
}

// Puts a screen control's pivot on a screen point, whatever its parent's layout.
void placeAtScreenPoint(eng::GameObject& control, eng::Vec2 screen) {
    auto* rect = control.getComponent<eng::UIRect>();
    eng::UINode parent;
    if (!rect || !control.parent() || !eng::layoutOf(*control.parent(), parent)) return;
    // With both anchors on the parent's lower corner, anchoredPosition counts from that corner,
    // while toLocal counts from the parent's own origin. Subtracting parent.min converts between
    // them: a local point (20, 10) in a parent whose min is (-100, -50) becomes (120, 60).
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = parent.frame.toLocal(screen) - parent.min;
}

}  // namespace

void LoadDialogNhamay::fields(eng::FieldVisitor& v) {
    v("scrollRect", scrollRect);
    v("infoItemMake", infoItemMake);
    v("itemDangsx", itemDangsx);
    v("iconDangsx", iconDangsx);
    v("btnBuy", btnBuy);
    v("imgLoad", imgLoad);
    v("txtTime", txtTime);
    v("btnLock", btnLock);
    v("slotIcon", slotIcon);
    v("slotLock", slotLock);
    v("idBtn", idBtn);
    v("coin", coin);
}

// Looked up afresh on each call, so the panel follows nhamayControll when it is pointed at another
// factory; null when the object is gone or carries no FactoryView.
FactoryView* LoadDialogNhamay::factory() const {
    eng::GameObject* o = nhamayControll.get();
    return o ? o->getComponent<FactoryView>() : nullptr;
}

// A slot takes part in drops through its collider, so disabling the collider is what keeps a
// product from landing on a locked slot.
void LoadDialogNhamay::setAcceptsDrops(eng::GameObject& slot, bool on) {
    if (auto* collider = slot.getComponent<eng::Collider2D>()) collider->setEnabled(on);
}

eng::GameObject* LoadDialogNhamay::slotAt(std::size_t k) const {
    return at(btnLock, k);
}

eng::UIImage* LoadDialogNhamay::slotIconAt(std::size_t k) const {
    return at(slotIcon, k);
}

eng::GameObject* LoadDialogNhamay::slotLockAt(std::size_t k) const {
    return at(slotLock, k);
}

bool LoadDialogNhamay::slotIconShown(std::size_t k) const {
    return shown(objectOf(slotIconAt(k)));
}

bool LoadDialogNhamay::slotLocked(std::size_t k) const {
    return shown(slotLockAt(k));
}

void LoadDialogNhamay::loadDefault() {
    setActive(objectOf(iconDangsx.get()), false);
    setActive(btnBuy.get(), false);
    for (std::size_t k = 0; k < btnLock.size(); ++k) {
        eng::GameObject* slot = btnLock[k].get();
        if (!slot) continue;
        // Slot 0 keeps its visibility because it is the first one on offer; later slots stay
        // hidden until the slot before them is bought.
        if (k > 0) slot->setActive(false);
        setActive(objectOf(slotIconAt(k)), false);
        setActive(slotLockAt(k), true);
    }
}

// Opens what the save store marks with 1 and does not put locks back, which is left to
// loadDefault. With only slot 0 bought, slot 0 is open and takes drops, slot 1 appears under its
// lock and slot 2 stays hidden.
void LoadDialogNhamay::loadBtnLock() {
    for (std::size_t k = 0; k < btnLock.size(); ++k) {
        eng::GameObject* slot = btnLock[k].get();
        if (!slot) continue;
        setAcceptsDrops(*slot, false);
        if (land::prefs(world()).getOsx(tagNhamay, idNhamay, static_cast<int>(k)) != 1) continue;
        setActive(slotLockAt(k), false);
        setAcceptsDrops(*slot, true);
        if (k + 1 < btnLock.size())
            if (eng::GameObject* next = btnLock[k + 1].get()) next->setActive(true);
    }
}

void LoadDialogNhamay::chayDongho() {
    // A second clock is not started while one runs. The running one picks up a newly assigned
    // factory at its next tick, because it asks factory() on each pass.
    if (sequenceRunning(clock_) || !isActiveAndEnabled()) return;
    startSequence(clock_, chayDh());
}

eng::Sequence LoadDialogNhamay::chayDh() {
    for (;;) {
        // Drawn before the check for the end, so the last pass still puts 00:00 and an empty bar
        // on screen.
        demthoigian();
        const FactoryView* shown = factory();
        if (!shown || shown->secondsLeft() <= 0) co_return;
        co_await eng::wait(1.0f);
    }
}

// Only minutes and seconds below an hour are padded to two digits: 3725 seconds give 1:2:5, 125
// give 02:05 and 7 give 00:07.
std::string LoadDialogNhamay::clockText(int seconds) {
    const TimeParts t = Until::splitTime(seconds);
    // Appended piece by piece: a literal + temporary string trips a false -Wrestrict in GCC 12.
    std::string text;
    if (t.hours > 0) {
        text.append(std::to_string(t.hours)).append(":").append(std::to_string(t.minutes));
        text.append(":");
    } else if (t.minutes == 0) {
        text.append(t.seconds < 10 ? "00:0" : "00:");
    } else {
        text.append(t.minutes < 10 ? "0" : "").append(std::to_string(t.minutes));
        text.append(t.seconds < 10 ? ":0" : ":");
    }
    return text.append(std::to_string(t.seconds));
}

// The bar shows the share of time left, so it shrinks: 30 of 120 seconds give 0.25. Without a
// factory, or with a product time of 0, it is empty and nothing is divided by zero.
void LoadDialogNhamay::demthoigian() {
    const FactoryView* shown = factory();
    const int t = shown ? shown->secondsLeft() : 0;
    const int whole = shown ? shown->productSeconds() : 0;
    if (eng::UILabel* label = txtTime.get()) label->text = clockText(t);
    if (eng::UIImage* bar = imgLoad.get())
        bar->fillAmount = whole > 0 ? static_cast<float>(t) / static_cast<float>(whole) : 0.0f;
}

void LoadDialogNhamay::btnNextClick() {
    eng::UIScrollView* s = scrollRect.get();
    if (!s) return;
    s->setHorizontalNormalizedPosition(s->horizontalNormalizedPosition() + kArrowStep);
    s->velocity = {kNextVelocity, 0};
}

void LoadDialogNhamay::dragScrollHo(int i) {
    eng::UIScrollView* s = scrollRect.get();
    if (!s) return;
    // The velocity has the opposite sign to the step, because the content moves left when the view
    // moves right. For i = -1 the position changes by -0.01 and the velocity is +200; 0 counts as
    // left too.
    const float step = i <= 0 ? -kArrowStep : kArrowStep;
    s->setHorizontalNormalizedPosition(s->horizontalNormalizedPosition() + step);
    s->velocity = {i <= 0 ? kNudgeVelocity : -kNudgeVelocity, 0};
}

void LoadDialogNhamay::desTroyInfo() {
    if (eng::GameObject* shown = info.get()) world().destroy(shown);
    info.reset(nullptr);
}

void LoadDialogNhamay::btnItemClick(eng::GameObject& entry) {
    // At most one popup exists: the previous one goes before the template is even checked.
    desTroyInfo();
    eng::GameObject* tpl = infoItemMake.get();
    if (!tpl) return;
    // Spawned as a child of the panel, so its place must be worked out in the panel's layout;
    // placeAtScreenPoint does that from the middle of the tapped entry.
    eng::GameObject* popup = world().spawn(*tpl, &gameObject());
    info = popup;
    const auto* rect = entry.getComponent<eng::UIRect>();
    if (rect) {
        const eng::Rect r = rect->screenRect();
        placeAtScreenPoint(*popup, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    }
    auto* sp = popup->getComponent<ItemMakeSp>();
    if (!sp) return;
    // The entry supplies the popup's data from two components: the material list from ItemMakeBtn
    // and the product id from DragItemMake. If the id is missing or not in the catalogue, the name
    // and time keep their defaults.
    if (const auto* materials = entry.getComponent<ItemMakeBtn>())
        sp->itemNedd = materials->itemNedd;
    const auto* drag = entry.getComponent<DragItemMake>();
    const HubFactories* hub = ::farm(world()).factories;
    const DataNongSan* catalogue = hub ? farm(world()).feedback->dataNongSan.get() : nullptr;
    if (const NongSan* item = catalogue && drag ? catalogue->find(drag->idsp) : nullptr) {
        sp->nameSp = land::say(item->nameV.c_str(), item->nameE.c_str());
        sp->timePt = item->timept;
    }
    scalePopupByCamera(*popup);
}

void LoadDialogNhamay::btnBuyClick() {
    if (FactoryView* shown = factory()) shown->buyInstantFinish();
    if (HubGuide* guide = farm(world()).guide) guide->disbaleHandMap();
}

void LoadDialogNhamay::btnUnlockClick(int k) {
    // An index outside the price table or a slot whose lock is no longer shown is ignored, so an
    // open slot cannot be offered again.
    if (k < 0 || k >= kSlots || !slotLocked(static_cast<std::size_t>(k))) return;
    // The confirmation comes later and carries no slot number, so the choice is kept here for
    // themOsx. Slot 1, for example, stores idBtn 1 and coin 3000.
    idBtn = k;
    coin = kSlotPrices[k];
    HubFactories* hub = ::farm(world()).factories;
    if (!hub) return;
    // The price is handed over before the purchase dialog is shown.
    hub->setDialogMokhoaSx(coin);
    hub->_showDialogThemOsx(&gameObject());
}

// Acts on the slot remembered in idBtn, so btnUnlockClick has to come first. The next slot appears
// still locked, which keeps the purchases in sequence, and the stored 1 is what loadBtnLock looks
// for on a later opening.
void LoadDialogNhamay::themOsx() {
    const auto k = static_cast<std::size_t>(idBtn);
    if (eng::GameObject* slot = slotAt(k)) {
        setActive(objectOf(slotIconAt(k)), false);
        setActive(slotLockAt(k), false);
        setAcceptsDrops(*slot, true);
    }
    if (k + 1 < btnLock.size())
        if (eng::GameObject* next = btnLock[k + 1].get()) next->setActive(true);
    land::prefs(world()).themOsx(tagNhamay, idNhamay, idBtn, 1);
    eng::Log::info("Thêm ô sx: " + tagNhamay + std::to_string(idNhamay) + std::to_string(idBtn) +
                   "= " + std::to_string(land::prefs(world()).getOsx(tagNhamay, idNhamay, idBtn)));
}

void NhamayDialogButton::awake() {
    auto* button = gameObject().getComponent<eng::UIButton>();
    if (!button) return;
    // The handler holds a reference instead of a bare pointer, so a click arriving after this
    // component is gone does nothing.
    button->onClick.add([self = eng::Ref<NhamayDialogButton>(this)] {
        if (NhamayDialogButton* alive = self.get()) alive->run();
    });
}

void NhamayDialogButton::run() {
    // These two actions are handled before the panel check because they need none: one goes to the
    // factories hub, the other to the close control on this object.
    if (action == "confirmSlot") {
        if (HubFactories* hub = ::farm(world()).factories) hub->btnYesMothemOsxClick();
        return;
    }
    if (action == "close") {
        if (auto* close = gameObject().getComponent<MouseDownCloseDialog>()) close->btnCloseClick();
        return;
    }
    LoadDialogNhamay* p = panel.get();
    if (!p) return;
    if (action == "next")
        p->btnNextClick();
    else if (action == "left")
        p->dragScrollHo(-1);
    else if (action == "right")
        p->dragScrollHo(1);
    else if (action == "buy")
        p->btnBuyClick();
    else if (action == "unlock")
        p->btnUnlockClick(index);
    else if (action == "info")
        p->btnItemClick(gameObject());
    else if (action == "closeInfo")
        p->desTroyInfo();
}

void NhamayDialogButton::checkContentFields() const {
    // Must list the same words as run(): an action added there but not here is rejected as a
    // content error, and one added only here passes the check but does nothing on a click.
    static const char* const kActions[] = {"next", "left",      "right",       "buy",  "unlock",
                                           "info", "closeInfo", "confirmSlot", "close"};
    for (const char* a : kActions)
        if (action == a) return;
    throw eng::FieldError("action: unknown action \"" + action + "\"");
}
