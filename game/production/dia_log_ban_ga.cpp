/*
 * Sells one animal per confirmed click, working on the stored count of the square in idChuong.
 * Enabling the dialog runs refresh(), which reads that count, so idChuong has to be set before the
 * dialog is shown. A sale pays the coins, stores the lower count, lets the pen redraw itself and
 * closes the dialog.
 */
#include "game/production/dia_log_ban_ga.h"

#include <string>

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/land/land_common.h"
#include "game/production/chuong_controller.h"
#include "game/production/dia_log_mua_ga.h"
#include "game/production/hub_pens.h"
#include "game/production/pen_common.h"

VELMORA_GAME_COMPONENT(DiaLogBanGa)

void DiaLogBanGa::fields(eng::FieldVisitor& v) {
    v("idChuong", idChuong);
    v("btnBanGa", btnBanGa);
    v("txtGia", txtGia);
    v("txtSoluong", txtSoluong);
    v("imgConvat", imgConvat);
}

void DiaLogBanGa::awake() {
    if (eng::UIButton* button = btnBanGa.get())
        button->onClick.add(this, &DiaLogBanGa::OnClickBtnBanGa);
}

void DiaLogBanGa::refresh() {
    if (eng::UILabel* price = txtGia.get())
        price->text = std::to_string(pens::config(world()).priceSellGa);
    if (eng::UILabel* count = txtSoluong.get())
        count->text = std::to_string(land::prefs(world()).getValueGa(idChuong)) + "/" +
                      std::to_string(DiaLogMuaGa::kMaxGa);
    pens::showAnimalOfTappedPen(world(), imgConvat.get());
}

// An empty pen sells nothing and the dialog stays open.
void DiaLogBanGa::OnClickBtnBanGa() {
    PlayerPrefsController& prefs = land::prefs(world());
    const int n = prefs.getValueGa(idChuong);
    if (n <= 0) return;
    prefs.addCoin(pens::config(world()).priceSellGa);
    prefs.setValueGa(idChuong, n - 1);
    // The new count must be stored by now, since the pen reads it back to choose which animals to
    // show: 3 becomes 2, leaving animals 0 and 1. Without a tapped pen the sale still stands.
    if (ChuongController* pen = ChuongController::tappedLast(world())) pen->UpdateActiveConvat();
    if (HubPens* hub = ::farm(world()).pens) hub->HideDialogBanGa();
}
