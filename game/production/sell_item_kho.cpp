/*
 * Drives a popup for one item whose confirm button either sells or buys, depending on buyItem.
 * Enabling it resets the quantity to 1, fillItem() supplies the item and its unit price, and the
 * plus and minus buttons change slban and redraw the total. Both confirming and closing destroy
 * the popup. Its panel is placed again every frame, so it follows its world point as the camera
 * moves or zooms.
 */
#include "game/production/sell_item_kho.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/production/kho_controller.h"

VELMORA_GAME_COMPONENT(SellItemKho)

namespace {

int clampToInt(std::int64_t v) {
    // total() is computed in 64 bits because price times quantity can exceed an int: 50000 * 50000
    // is 2500000000, which is cut to 2147483647 here rather than wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

eng::Vec3 screenCentre(eng::World& world) {
    const eng::Vec2 c = Until::centerCamera(world);
    return {c.x, c.y, 0};
}

}  // namespace

void SellItemKho::fields(eng::FieldVisitor& v) {
    v("txtSl", txtSl);
    v("txtCoin", txtCoin);
    v("imgCoin", imgCoin);
    v("idvp", idvp);
    v("giavp", giavp);
    v("slban", slban);
    v("buyItem", buyItem);
    v("slvpkho", slvpkho);
    v("panel", panel);
    v("txtName", txtName);
    v("imgIcon", imgIcon);
    v("txtBtn", txtBtn);
    v("btnCong", btnCong);
    v("btnTru", btnTru);
    v("btnCell", btnCell);
    v("btnClose", btnClose);
}

void SellItemKho::awake() {
    if (btnCong) btnCong->onClick.add(this, &SellItemKho::btnCongClick);
    if (btnTru) btnTru->onClick.add(this, &SellItemKho::btnTruClick);
    if (btnCell) btnCell->onClick.add(this, &SellItemKho::btnCellClick);
    if (btnClose) btnClose->onClick.add(this, &SellItemKho::btnCloseClick);
}

void SellItemKho::onEnable() {
    slban = 1;
    if (txtSl) txtSl->text = std::to_string(slban);
    placePanel();
}

void SellItemKho::lateUpdate() {
    // Repeated each frame because the camera, the root's scale or the area given to keepWithin()
    // may change after onEnable().
    placePanel();
}

void SellItemKho::fillItem(int id, const NongSan& item, int price, const std::string& label) {
    if (txtName) txtName->text = Until::checkLanguage() ? item.nameV : item.nameE;
    if (imgIcon) {
        imgIcon->sprite = item.iconMake;
        // Comes after the sprite is set, since the natural size is that of the current picture.
        imgIcon->setNativeSize();
    }
    // This is the price for one, which matches the quantity of 1 set by onEnable(); showQuantity()
    // replaces it with the total once a button changes slban.
    if (txtCoin) txtCoin->text = std::to_string(price);
    if (txtBtn) txtBtn->text = label;
    idvp = id;
    giavp = price;
}

void SellItemKho::showQuantity() {
    if (txtSl) txtSl->text = std::to_string(slban);
    if (txtCoin) txtCoin->text = std::to_string(total());
}

void SellItemKho::btnCongClick() {
    // In sell mode the plus button has no effect, so the quantity stays as it was.
    if (!buyItem) return;
    ++slban;
    showQuantity();
}

void SellItemKho::btnTruClick() {
    // The quantity never drops below 1 through this button.
    if (slban < 2) return;
    --slban;
    showQuantity();
}

void SellItemKho::btnCellClick() {
    if (buyItem)
        buy();
    else
        sell();
}

void SellItemKho::btnCloseClick() {
    world().destroy(&gameObject());
}

void SellItemKho::sell() {
    if (KhoController* kho = KhoController::instance(world())) kho->reloadƯhenCellItem();
    if (PlayerPrefsController* prefs = PlayerPrefsController::instance(world()))
        prefs->addCoin(clampToInt(total()));
    // Called after the coins are added so that the HUD is refreshed with the new balance already
    // in place.
    if (HubHud* hud = farm(world()).hud) hud->loadUIMain();
    world().destroy(&gameObject());
}

void SellItemKho::buy() {
    if (HubFeedback* hub = ::farm(world()).feedback) {
        // The pop flies from the middle of the screen; its source is only a position.
        eng::GameObject* source = world().createObject("vatphamcv");
        source->transform().setPosition(screenCentre(world()));
        hub->_sinhObjThuhoach(*source, idvp, "vatphamcv");
        // The source is needed only during the call above, so it is removed at once and does not
        // pile up in the world with each purchase.
        world().destroy(source);
    }
    world().destroy(&gameObject());
}

void SellItemKho::placePanel() {
    // The panel sits over the world point the popup was spawned at, at the popup's scale, and
    // is kept inside the screen so a popup of an edge tile stays usable.
    eng::UIRect* rect = panel.get();
    auto* canvas = gameObject().getComponent<eng::Canvas>();
    if (!rect || !canvas) return;
    const eng::Vec3& s = transform().localScale.get();
    rect->transform().localScale = {s.x, s.y, 1};
    const eng::UINode root = canvas->rootNode();
    const eng::Vec3 screen = eng::Camera::of(world()).worldToScreen(transform().position());
    // Subtracting the root's min makes the point relative to the canvas corner, which is what the
    // zero anchors set below expect.
    eng::Vec2 at = root.frame.toLocal({screen.x, screen.y}) - root.min;
    // Half the panel's size as drawn, scale included; fabs keeps it positive when the root is
    // mirrored by a negative scale.
    const eng::Vec2 half{rect->sizeDelta.x * std::fabs(s.x) * 0.5f,
                         rect->sizeDelta.y * std::fabs(s.y) * 0.5f};
    // The area in the canvas's units, measured from its corner like `at`.
    eng::Vec2 lo{0, 0}, hi = root.size;
    if (area_.w > 0 && area_.h > 0) {
        const eng::Vec2 a = root.frame.toLocal({area_.x, area_.y}) - root.min;
        const eng::Vec2 b = root.frame.toLocal({area_.x + area_.w, area_.y + area_.h}) - root.min;
        // The two corners are sorted per axis, in case the conversion flips one, and then cut to
        // the canvas so the area cannot reach off screen.
        lo = {std::max(0.0f, std::min(a.x, b.x)), std::max(0.0f, std::min(a.y, b.y))};
        hi = {std::min(root.size.x, std::max(a.x, b.x)), std::min(root.size.y, std::max(a.y, b.y))};
    }
    // Too big for the area: centred across, and on the area's top edge down the screen.
    auto keepInside = [](float v, float halfSize, float from, float to, bool alignHigh) {
        // This case also keeps std::clamp from getting a lower bound above its upper one, which is
        // undefined. For an area from 0 to 300 and a half height of 200, the centre is 100, so the
        // panel's top meets 300 and its bottom runs over to -100.
        if (halfSize * 2 >= to - from) return alignHigh ? to - halfSize : (from + to) * 0.5f;
        // With an area from 0 to 1000 and a half width of 100, a point at 30 moves to 100, leaving
        // the panel's edge exactly on the border.
        return std::clamp(v, from + halfSize, to - halfSize);
    };
    at = {keepInside(at.x, half.x, lo.x, hi.x, false), keepInside(at.y, half.y, lo.y, hi.y, true)};
    // Anchors at the corner and a central pivot make anchoredPosition the panel's centre measured
    // from that corner, the same terms in which `at` was computed.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = at;
}
