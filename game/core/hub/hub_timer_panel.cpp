/*
 * Spawns the floating countdown panel over a plot or the well and routes its buttons to the
 * matching target. showCanvasTime stores the convat flag that buyKcpt and speedTime read later, so
 * the buttons follow the latest request. dialogTime refers to the current panel, and a new request
 * destroys the old one before spawning its own.
 */
#include "game/core/hub/hub_timer_panel.h"

#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_guide.h"
#include "game/core/timer/dongho_game.h"

namespace {

constexpr float kPlotPanelRise = 0.8f;
constexpr float kWellPanelRise = 1.5f;

}  // namespace

void HubTimerPanel::timerPanelFields(eng::FieldVisitor& v) {
    v("canvasTime", canvasTime);
    v("dialogTime", dialogTime);
    v("checkConvat", checkConvat);
    v("nameConvat", nameConvat);
    v("idBinhtuoinuoc", idBinhtuoinuoc);
}

void HubTimerPanel::destroyFloatingPanel() {
    if (eng::GameObject* panel = dialogTime.get()) world().destroy(panel);
    dialogTime.reset();
}

void HubTimerPanel::showCanvasTime(eng::GameObject& source, int timeLife, bool convat) {
    // Set before the template check, so the buttons' target changes even when no panel can be
    // spawned.
    checkConvat = convat;
    destroyFloatingPanel();
    eng::GameObject* tpl = canvasTime.get();
    if (!tpl) return;
    const eng::Vec3 at = source.transform().position();
    int total = 0;
    int price = 0;
    std::string name;
    eng::GameObject* panel = nullptr;
    const DataNongSan* catalogue = farm(world()).feedback->dataNongSan.get();
    if (!convat) {
        panel = world().spawn(*tpl, {at.x, at.y + kPlotPanelRise, at.z}, 0, &source);
        const int cropId = farm(world()).plotCalls->tappedCropId();
        // With no catalogue, a negative crop id or no matching entry, total and price stay 0 and
        // the name stays empty, while the panel still counts timeLife.
        const NongSan* crop = catalogue && cropId >= 0 ? catalogue->find(cropId) : nullptr;
        if (crop) {
            total = crop->timept;
            price = crop->kcpt;
            name = Until::checkLanguage() ? crop->nameV : crop->nameE;
        }
    } else {
        panel = world().spawn(*tpl, {at.x, at.y + kWellPanelRise, at.z}, 0);
        // Only the total time comes from the catalogue here; price stays 0.
        if (const NongSan* can = catalogue ? catalogue->find(idBinhtuoinuoc) : nullptr)
            total = can->timept;
        name = nameConvat;
    }
    dialogTime.reset(panel);
    if (auto* clock = panel->getComponent<DonghoGame>()) {
        clock->_Dem(timeLife);
        clock->timeCay = total;
        clock->kcpt = price;
        if (eng::UILabel* label = clock->txtName.get()) label->text = name;
    }
    world().destroy(panel, kPanelLifetime);
    const float size = Until::getSize(world());
    const eng::Vec3 s = panel->transform().localScale;
    // Only x and y are scaled: a size of 1.5 turns (1, 1, 1) into (1.5, 1.5, 1).
    panel->transform().localScale = {s.x * size, s.y * size, s.z};
}

void HubTimerPanel::buyKcpt() {
    // The plot branch returns, leaving pen and well untouched; otherwise both calls below run,
    // whatever the first one did.
    if (!checkConvat) return farm(world()).plotCalls->buyKcptTappedPlot();
    farm(world()).penCalls->buyKcptTappedAnimal();
    farm(world()).wellCalls->buyKcptTappedWell();
}

void HubTimerPanel::speedTime() {
    if (!checkConvat) return farm(world()).plotCalls->speedTimeTappedPlot();
    farm(world()).penCalls->speedTimeTappedAnimal();
    farm(world()).wellCalls->speedTimeTappedWell();
}

void HubTimerPanel::destroyHand() {
    farm(world()).guide->removeHand();
    destroyFloatingPanel();
}
