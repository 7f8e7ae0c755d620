#include "game/core/hub/hub_timer_panel.h"

#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "game/core/game_manager_controll.h"
#include "game/core/timer/dongho_game.h"
#include "game/core/until.h"
#include "game/land/hub_calls.h"
#include "game/production/mouse_down_convat.h"

namespace {

constexpr float kPlotPanelRise = 0.8f;
constexpr float kWellPanelRise = 1.5f;

}  // namespace

GameManagerControll& HubTimerPanel::self() {
    return static_cast<GameManagerControll&>(*this);
}

void HubTimerPanel::timerPanelFields(eng::FieldVisitor& v) {
    v("canvasTime", canvasTime);
    v("dialogTime", dialogTime);
    v("checkConvat", checkConvat);
    v("nameConvat", nameConvat);
    v("objOdatclick", objOdatclick);
    v("idBinhtuoinuoc", idBinhtuoinuoc);
}

void HubTimerPanel::destroyFloatingPanel() {
    if (eng::GameObject* panel = dialogTime.get()) self().world().destroy(panel);
    dialogTime.reset();
}

void HubTimerPanel::showCanvasTime(eng::GameObject& source, int timeLife, bool convat) {
    GameManagerControll& hub = self();
    checkConvat = convat;
    destroyFloatingPanel();
    eng::GameObject* tpl = canvasTime.get();
    if (!tpl) return;
    const eng::Vec3 at = source.transform().position();
    int total = 0;
    std::string name;
    eng::GameObject* panel = nullptr;
    const DataNongSan* catalogue = hub.dataNongSan.get();
    if (!convat) {
        panel = hub.world().spawn(*tpl, {at.x, at.y + kPlotPanelRise, at.z}, 0, &source);
        OdatControll* plot = objOdatclick.get();
        const NongSan* crop = catalogue && plot ? catalogue->find(plot->idCay) : nullptr;
        if (crop) {
            total = crop->timept;
            name = Until::checkLanguage() ? crop->nameV : crop->nameE;
        }
    } else {
        panel = hub.world().spawn(*tpl, {at.x, at.y + kWellPanelRise, at.z}, 0);
        if (const NongSan* can = catalogue ? catalogue->find(idBinhtuoinuoc) : nullptr)
            total = can->timept;
        name = nameConvat;
    }
    dialogTime.reset(panel);
    if (auto* clock = panel->getComponent<DonghoGame>()) {
        clock->_Dem(timeLife);
        clock->timeCay = total;
    }
    if (panel->childCount() > 0 && panel->child(0)->childCount() > 1)
        if (auto* label = panel->child(0)->child(1)->getComponent<eng::UILabel>())
            label->text = name;
    hub.world().destroy(panel, kPanelLifetime);
    const float size = Until::getSize();
    panel->transform().localScale.x *= size;
    panel->transform().localScale.y *= size;
}

void HubTimerPanel::buyKcpt() {
    if (!checkConvat) {
        if (OdatControll* plot = objOdatclick.get()) plot->buyKcpt();
        return;
    }
    if (MouseDownConvat* animal = self().mouseDownConvat.get()) animal->buyKcpt();
    hub_calls::buyKcptWell(self());
}

void HubTimerPanel::speedTime() {
    if (!checkConvat) {
        if (OdatControll* plot = objOdatclick.get()) plot->speedTime();
        return;
    }
    if (MouseDownConvat* animal = self().mouseDownConvat.get()) animal->speedTime();
    hub_calls::speedTimeWell(self());
}

void HubTimerPanel::destroyHand() {
    hub_calls::removeHand(self());
    destroyFloatingPanel();
}
