/*
 * Drives the orders board: it fills the order buttons, shows the details of the selected order and
 * pays out when an order is sent or finished at once. awake copies the orders and wires the
 * buttons; load redraws the board through checkOrder and, after a short delay, selects an order.
 * The selection lives in idBtnClick, which the send and finish handlers read through selected(). A
 * payout ends in another load, so the board is redrawn and selects afresh.
 */
#include "game/production/order_controller.h"

#include <algorithm>

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "engine/ui/ui_image.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/land/land_common.h"

VELMORA_GAME_COMPONENT(OrderController)

namespace {

constexpr const char* kCoinText = "Info/Coin/Text";
constexpr const char* kExpText = "Info/Exp/Text";
constexpr const char* kDone = "Info/Done";
constexpr const char* kRowIcon = "Icon";
constexpr const char* kRowHave = "Have";
constexpr const char* kRowNeed = "Need";
constexpr const char* kSendPicture = "Fly/Item/Icon";

void setText(eng::GameObject* o, const std::string& text) {
    if (auto* label = o ? o->getComponent<eng::UILabel>() : nullptr) label->text = text;
}
void setText(const eng::CompRef<eng::UILabel>& label, const std::string& text) {
    if (eng::UILabel* l = label.get()) l->text = text;
}
void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// Null when the feedback, its catalogue or the item is absent; callers then leave the picture as
// it was.
const NongSan* item(eng::World& world, int id) {
    const HubFeedback* f = ::farm(world).feedback;
    const DataNongSan* items = f ? f->dataNongSan.get() : nullptr;
    return items ? items->find(id) : nullptr;
}

}  // namespace

void OrderController::fields(eng::FieldVisitor& v) {
    v("dataOrder", dataOrder);
    v("arBtnOrder", arBtnOrder);
    v("arTick", arTick);
    v("arTickMark", arTickMark);
    v("animBtn", animBtn);
    v("itemOrders", itemOrders);
    v("txtNameOrder", txtNameOrder);
    v("txtCoint", txtCoint);
    v("txtExp", txtExp);
    v("btnCompleteOrder", btnCompleteOrder);
    v("dialogOrder", dialogOrder);
    v("dialogFinish", dialogFinish);
    v("txtDialogFinish", txtDialogFinish);
    v("objSendOrder", objSendOrder);
    v("poseff", poseff);
    v("posOrder", posOrder);
    v("btnSend", btnSend);
    v("btnFinish", btnFinish);
    v("btnYes", btnYes);
    v("btnNo", btnNo);
    v("btnClose", btnClose);
}

void OrderController::awake() {
    if (const DataOrder* data = dataOrder.get()) listOrders = data->listOrders;
    // An unknown item is only logged. The order stays on the board, and its row appears without a
    // new picture.
    for (const ListOrder& order : listOrders)
        for (const ItemOrder& line : order.itemOrders)
            if (!item(world(), line.idVatphams))
                eng::Log::error("orders board: order \"" + order.nameOrderE + "\" asks for item " +
                                std::to_string(line.idVatphams) + ", which the catalogue lacks");
    // The index is captured by value, so button i keeps selecting order i; arBtnOrder and
    // listOrders must therefore be in the same order.
    for (std::size_t i = 0; i < arBtnOrder.size(); ++i)
        if (eng::GameObject* b = arBtnOrder[i].get())
            if (auto* button = b->getComponent<eng::UIButton>())
                button->onClick.add(this, [this, i] { btnOrderClick(static_cast<int>(i)); });
    if (eng::UIButton* b = btnSend.get()) b->onClick.add(this, &OrderController::btnSendClick);
    if (eng::UIButton* b = btnFinish.get()) b->onClick.add(this, &OrderController::btnFinishClick);
    if (eng::UIButton* b = btnYes.get()) b->onClick.add(this, &OrderController::btnYesFinish);
    if (eng::UIButton* b = btnNo.get()) b->onClick.add(this, &OrderController::btnNoFinishClick);
    if (eng::GameObject* o = btnCompleteOrder.get())
        if (auto* b = o->getComponent<eng::UIButton>())
            b->onClick.add(this, &OrderController::btnCompleteOrderClick);
    if (eng::UIButton* b = btnClose.get())
        b->onClick.add(this, [this] {
            if (eng::GameObject* d = dialogOrder.get()) startClose(*this, *d, false);
        });
}

void OrderController::start() {
    load();
}

void OrderController::load() {
    eng::Log::info("=====OrderController=========>");
    checkOrder();
    // Selection comes after checkOrder because it looks for the done marks that checkOrder has
    // just set.
    startSequence(delayClickDonhang());
}

eng::Sequence OrderController::delayClickDonhang() {
    co_await eng::wait(kSelectDelay);
    // Picks the first button whose done mark is on and falls back to button 0 when there is none.
    int first = 0;
    for (std::size_t i = 0; i < arBtnOrder.size(); ++i)
        if (eng::GameObject* done = doneMark(i); done && done->activeSelf()) {
            first = static_cast<int>(i);
            break;
        }
    btnOrderClick(first);
}

eng::GameObject* OrderController::doneMark(std::size_t button) const {
    eng::GameObject* b = button < arBtnOrder.size() ? arBtnOrder[button].get() : nullptr;
    return b ? b->find(kDone) : nullptr;
}

eng::GameObject* OrderController::tickMark(std::size_t button) const {
    return button < arTickMark.size() ? arTickMark[button].get() : nullptr;
}

std::size_t OrderController::shownOrders() const {
    // The level is the number of buttons shown, capped by the buttons that exist: with nine
    // buttons, level 3 shows three and level 12 shows nine. The lower clamp matters because a
    // negative level would become a huge number in the unsigned cast.
    const int level = std::max(0, land::prefs(world()).getLevel());
    return std::min(static_cast<std::size_t>(level), arBtnOrder.size());
}

// The game keeps no stock of goods (the barn lists nothing), so no order can be completed.
bool OrderController::completable(std::size_t) const {
    return false;
}

void OrderController::checkOrder() {
    eng::Log::info("=======>checkOrder");
    // Sized to the orders and not to the buttons, so the loops that pair the two check both
    // lengths.
    completable_.assign(listOrders.size(), false);
    show(btnCompleteOrder.get(), false);
    // Prices are written only where both a button and an order exist, and at most on the first
    // kPricedButtons buttons.
    for (std::size_t i = 0; i < kPricedButtons && i < arBtnOrder.size() && i < listOrders.size();
         ++i) {
        eng::GameObject* b = arBtnOrder[i].get();
        if (!b) continue;
        setText(b->find(kCoinText), std::to_string(listOrders[i].coint));
        setText(b->find(kExpText), std::to_string(listOrders[i].exp));
    }
    for (std::size_t i = 0; i < listOrders.size(); ++i) completable_[i] = completable(i);
    // Everything is hidden first and then shown selectively, so nothing from an earlier call stays
    // visible, for instance a done mark on an order already sent.
    for (std::size_t i = 0; i < arBtnOrder.size(); ++i) {
        eng::GameObject* tick = i < arTick.size() ? arTick[i].get() : nullptr;
        show(tick, false);
        show(tickMark(i), false);
        show(arBtnOrder[i].get(), false);
        show(doneMark(i), false);
    }
    for (std::size_t i = 0; i < shownOrders(); ++i) {
        // Indexing without a check is fine here because shownOrders never exceeds the number of
        // buttons.
        show(arBtnOrder[i].get(), true);
        show(i < arTick.size() ? arTick[i].get() : nullptr, true);
    }
    for (std::size_t i = 0; i < completable_.size() && i < arBtnOrder.size(); ++i) {
        if (!completable_[i]) continue;
        show(tickMark(i), true);
        show(doneMark(i), true);
        // The completion button is shared by all orders and was hidden at the top; a single order
        // with an active done mark is enough to bring it back.
        if (eng::GameObject* done = doneMark(i); done && done->activeSelf())
            show(btnCompleteOrder.get(), true);
    }
}

// The pointer leads into listOrders, which is filled in awake and not changed by load, so handlers
// may keep using it across a reload. It is null for an index without an order.
const ListOrder* OrderController::selected() const {
    return idBtnClick >= 0 && static_cast<std::size_t>(idBtnClick) < listOrders.size()
               ? &listOrders[static_cast<std::size_t>(idBtnClick)]
               : nullptr;
}

void OrderController::btnOrderClick(int id) {
    // Stored even when no order has this index; selected() then returns null and the handlers that
    // pay do nothing with it.
    idBtnClick = id;
    if (id >= 0 && static_cast<std::size_t>(id) < animBtn.size())
        if (eng::Animator* anim = animBtn[static_cast<std::size_t>(id)].get())
            anim->setTrigger("click");
    eng::GameObject* rows = itemOrders.get();
    // All rows are hidden before filling, or going from an order of three lines to one of a single
    // line would leave two old rows on screen.
    if (rows)
        for (std::size_t i = 0; i < rows->childCount(); ++i) rows->child(i)->setActive(false);
    const ListOrder* order = selected();
    if (!order) return;
    setText(txtNameOrder, land::say(order->nameOrderV.c_str(), order->nameOrderE.c_str()));
    setText(txtCoint, std::to_string(order->coint));
    setText(txtExp, std::to_string(order->exp));
    // Lines beyond the available rows are not shown, as rows are reused and not created.
    for (std::size_t i = 0; rows && i < order->itemOrders.size() && i < rows->childCount(); ++i) {
        const ItemOrder& line = order->itemOrders[i];
        eng::GameObject* row = rows->child(i);
        row->setActive(true);
        if (eng::GameObject* icon = row->find(kRowIcon))
            if (auto* image = icon->getComponent<eng::UIImage>())
                if (const NongSan* goods = item(world(), line.idVatphams))
                    image->sprite = goods->iconMake;
        setText(row->find(kRowHave), "0");  // the barn holds none
        // The slash belongs to this label, so a need of 5 next to the have label reads 0 and /5.
        std::string need = "/";
        need += std::to_string(line.soluong);
        setText(row->find(kRowNeed), need);
    }
}

void OrderController::btnSendClick() {
    const ListOrder* order = selected();
    eng::GameObject* done =
        idBtnClick >= 0 ? doneMark(static_cast<std::size_t>(idBtnClick)) : nullptr;
    // The done mark on the button decides, not the completable_ list. checkOrder turns it on only
    // for completable orders, and completable answers false for each of them, so a press ends in
    // the refusal below.
    if (order && done && done->activeSelf()) {
        showSendEffect(*order);
        land::prefs(world()).addCoin(order->coint);
        load();
        return;
    }
    if (HubFeedback* f = ::farm(world()).feedback) {
        const eng::Vec2 centre = Until::centerCamera(world());
        f->showObjText({centre.x, centre.y, 0}, land::say("Không đủ hàng hóa", "Not enough goods"),
                       true);
    }
}

void OrderController::showSendEffect(const ListOrder& order) {
    // Removes the effect of an earlier payout, so two quick ones do not overlap.
    destroyObjSend();
    eng::GameObject* tpl = objSendOrder.get();
    eng::GameObject* at = poseff.get();
    // Without a template or a place the effect is skipped, while the caller still carries out the
    // payment.
    if (!tpl || !at) return;
    eng::GameObject* effect = world().spawn(*tpl, at->transform().position(), 0, at);
    objSend = effect;
    // The picture is that of the order's first line, whatever else the order asks for.
    if (!order.itemOrders.empty())
        if (eng::GameObject* picture = effect->find(kSendPicture))
            if (const NongSan* goods = item(world(), order.itemOrders.front().idVatphams)) {
                // The template's picture may be a UI image or a world sprite, so both are tried.
                if (auto* image = picture->getComponent<eng::UIImage>())
                    image->sprite = goods->iconMake;
                if (auto* sprite = picture->getComponent<eng::SpriteRenderer>())
                    sprite->setSprite(goods->iconMake);
            }
    world().destroy(effect, kSendEffectLifetime);
}

void OrderController::btnFinishClick() {
    const ListOrder* order = selected();
    if (!order) return;
    // Only shows the price and opens the question; the charge waits for btnYesFinish.
    setText(txtDialogFinish, std::to_string(order->kcFinist));
    show(dialogFinish.get(), true);
}

// Finishing at once buys the goods the barn lacks: it charges the finish price and pays the
// order's coins, never more than it took.
void OrderController::btnYesFinish() {
    const ListOrder* order = selected();
    if (!order) return;
    PlayerPrefsController& prefs = land::prefs(world());
    HubFeedback* f = ::farm(world()).feedback;
    // A balance equal to the price is enough. With 10 coins, a price of 10 and a reward of 4, the
    // balance goes to 0 and then to 4.
    if (prefs.getCoin() < order->kcFinist) {
        if (f) {
            const eng::Vec2 centre = Until::centerCamera(world());
            f->showObjText({centre.x, centre.y, 0}, land::say("Không đủ xu", "Not enough coin"),
                           true);
        }
        return;
    }
    prefs.exceptCoin(order->kcFinist);
    prefs.addCoin(order->coint);
    showSendEffect(*order);
    startSequence(delayCloseDialog(dialogFinish));
    // Redraws the board at once, while the dialog is still playing its closing animation.
    load();
}

void OrderController::btnNoFinishClick() {
    startSequence(delayCloseDialog(dialogFinish));
}

// Plays the closing animation and hides the dialog only after kCloseSeconds, since hiding it at
// once would cut the animation off. The reference is resolved again after the wait because the
// dialog may be gone by then.
eng::Sequence OrderController::delayCloseDialog(eng::Ref<eng::GameObject> dialog) {
    if (eng::GameObject* d = dialog.get())
        if (auto* anim = d->getComponent<eng::Animator>()) anim->setTrigger("close");
    co_await eng::wait(kCloseSeconds);
    if (eng::GameObject* d = dialog.get()) d->setActive(false);
}

void OrderController::btnCompleteOrderClick() {
    // The dialog is asked to open before load, so the delayed selection falls on a board that is
    // already being shown.
    if (HubDialogs* dialogs = ::farm(world()).dialogs) dialogs->_showDialog(kDialogOrder);
    load();
}

void OrderController::btnHudOrdersClick() {
    // The HUD button opens the dialog itself (and refuses while a building is being placed).
    if (Until::flags(world()).checkInstanceObj || Until::flags(world()).moveObj) return;
    _camView();
    load();
}

void OrderController::destroyObjSend() {
    if (eng::GameObject* effect = objSend.get()) world().destroy(effect);
    // Clearing the reference leaves no old effect to destroy on the next call.
    objSend.reset(nullptr);
}

void OrderController::_camView() {
    eng::GameObject* board = posOrder.get();
    if (!board) return;
    const eng::Vec3 p = board->transform().position();
    // Aims kCamViewAbove over the board's own position at the fixed camera depth, so the board
    // sits below the centre of the view when that offset is positive.
    eng::tweenCamera(world(), {p.x, p.y + kCamViewAbove, HubHud::kCamViewZ}, kCamViewSeconds);
}
