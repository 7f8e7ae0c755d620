/*
 * Buys one animal per confirmed click for the square in idChuong, which has to be set before the
 * dialog is enabled because refresh() reads that pen's count. Room and coins are both checked
 * before anything is written, so a refused purchase changes nothing and leaves the dialog open.
 */
#include "game/production/dia_log_mua_ga.h"

#include <string>

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/land/land_common.h"
#include "game/production/chuong_controller.h"
#include "game/production/hub_pens.h"
#include "game/production/pen_common.h"

VELMORA_GAME_COMPONENT(DiaLogMuaGa)

void DiaLogMuaGa::fields(eng::FieldVisitor& v) {
    v("idChuong", idChuong);
    v("btnBuyGa", btnBuyGa);
    v("txtGia", txtGia);
    v("txtSoluong", txtSoluong);
    v("imgConvat", imgConvat);
}

void DiaLogMuaGa::awake() {
    if (eng::UIButton* button = btnBuyGa.get())
        button->onClick.add(this, &DiaLogMuaGa::OnClickBtnBuyGa);
}

void DiaLogMuaGa::refresh() {
    if (eng::UILabel* price = txtGia.get())
        price->text = std::to_string(pens::config(world()).priceBuyGa);
    if (eng::UILabel* count = txtSoluong.get())
        count->text = std::to_string(land::prefs(world()).getValueGa(idChuong)) + "/" +
                      std::to_string(kMaxGa);
    pens::showAnimalOfTappedPen(world(), imgConvat.get());
}

void DiaLogMuaGa::OnClickBtnBuyGa() {
    PlayerPrefsController& prefs = land::prefs(world());
    HubPens* hub = ::farm(world()).pens;
    const int n = prefs.getValueGa(idChuong);
    const int price = pens::config(world()).priceBuyGa;
    // Four animals or too few coins refuse the purchase; coins equal to the price are enough.
    if (n > kMaxGa - 1 || prefs.getCoin() < price) {
        // Above the dialogs: on the world layer the open dialog would hide it.
        if (hub)
            farm(world()).feedback->showObjText(pens::dialogPoint(world()),
                                                land::say("Không đủ xu", "Not enough coin"), true);
        return;
    }
    prefs.exceptCoin(price);
    prefs.setValueGa(idChuong, n + 1);
    // Comes after setValueGa because the pen reads the stored count again: 2 becomes 3 and animals
    // 0 to 2 are shown. With no tapped pen the purchase still counts.
    if (ChuongController* pen = ChuongController::tappedLast(world())) pen->UpdateActiveConvat();
    if (hub) hub->HideDialogMuaGa();
}
