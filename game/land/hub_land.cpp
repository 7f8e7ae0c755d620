/*
 * Opens locked plots and keeps the plot list. At start-up loadOdatKhoa turns the first
 * placeholders of an area's queue into plots. In play, btnYesMoOdatClick checks the coins and
 * starts delayAnimMoodat, which waits, checks again, and only then adds the plot, updates the
 * record and takes the coins. Both paths then show the sign of the next placeholder, if one is
 * left. setDialogMokhoaOdat must have set the price before yes is pressed, since both checks and
 * the charge read coin.
 */
#include "game/land/hub_land.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/ui/ui_label.h"
#include "game/account/ui_manger.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/land/land_common.h"

namespace {

// The open-plot dialog shows its price under its first child's fourth child.

eng::Vec3 dialogPoint(eng::World& world) {
    const eng::Vec2 c = Until::centerCamera(world);
    return {c.x, c.y, 0};
}

}  // namespace

void HubLand::landFields(eng::FieldVisitor& v) {
    v("listODatControlls", listODatControlls);
    v("odatControllDefaultOpen", odatControllDefaultOpen);
    v("objOdatclick", objOdatclick);
    v("odatKhoa", odatKhoa);
    v("odatKhoa1", odatKhoa1);
    v("odatKhoa2", odatKhoa2);
    v("odatTrong", odatTrong);
    v("odat2", odat2);
    v("odat3", odat3);
    v("tfOdat", tfOdat);
    v("tfOdat1", tfOdat1);
    v("tfOdat2", tfOdat2);
    v("animMoodat", animMoodat);
    v("coin", coin);
    v("txtPriceMoOdat", txtPriceMoOdat);
    v("gem", gem);
    v("txtLevelUpgradeLand", txtLevelUpgradeLand);
    v("txtPriceUpgradeLand", txtPriceUpgradeLand);
    v("txtConditionUpgradeLand", txtConditionUpgradeLand);
}

// The names must match exactly, as in getOdat and getTflodat. The result points at the member
// itself, so erasing through it changes the real queue; an unknown name gives null, which callers
// treat as nothing to do.
HubLand::Queue* HubLand::getArrayOdatkhoa(const std::string& nameLodat) {
    if (nameLodat == "Odat dat") return &odatKhoa;
    if (nameLodat == "Odat dat 1") return &odatKhoa1;
    if (nameLodat == "Odat dat 2") return &odatKhoa2;
    return nullptr;
}

eng::GameObject* HubLand::getOdat(const std::string& nameLodat) const {
    if (nameLodat == "Odat dat") return odatTrong.get();
    if (nameLodat == "Odat dat 1") return odat2.get();
    if (nameLodat == "Odat dat 2") return odat3.get();
    return nullptr;
}

eng::GameObject* HubLand::getTflodat(const std::string& nameLodat) const {
    if (nameLodat == "Odat dat") return tfOdat.get();
    if (nameLodat == "Odat dat 1") return tfOdat1.get();
    if (nameLodat == "Odat dat 2") return tfOdat2.get();
    return nullptr;
}

OdatControll* HubLand::addPlot(const std::string& nameLodat, eng::Vec3 at,
                               eng::GameObject* container, int idOdat) {
    eng::GameObject* tpl = getOdat(nameLodat);
    if (!tpl) return nullptr;
    eng::GameObject* copy = world().spawn(*tpl, at, 0, container);
    auto* plot = copy->getComponent<OdatControll>();
    if (!plot) return nullptr;
    plot->destroyCaytrong();
    plot->idOdat = idOdat;
    plot->loodat = nameLodat;
    listODatControlls.emplace_back(plot);
    // With kVipPlots at 17, the 18th plot in the list is the first to set the text.
    if (listODatControlls.size() > kVipPlots && UIManger::Instance(world()))
        UIManger::Instance(world())->EditTextVip("VIP 1");
    return plot;
}

void HubLand::removeFirstPlaceholder(Queue& queue) {
    if (queue.empty()) return;
    // An entry whose object is already gone reads as null and is simply erased, so the queue still
    // moves on.
    if (MouseDownOdatkhoa* first = queue.front().get()) world().destroy(&first->gameObject());
    queue.erase(queue.begin());
}

void HubLand::loadOdatKhoa(const std::string& nameLodat, int slodatkhoa) {
    Queue* queue = getArrayOdatkhoa(nameLodat);
    if (!queue) return;
    // With slodatkhoa 2 the starting area gets plots 6 and 7, while another area gets 0 and 1. An
    // entry whose placeholder is gone uses up a turn of the loop but no id.
    int id = nameLodat == kStartLand ? kFirstOpenedId : 0;
    for (int k = 0; k < slodatkhoa && !queue->empty(); ++k) {
        if (MouseDownOdatkhoa* first = queue->front().get())
            addPlot(nameLodat, first->transform().position(), getTflodat(nameLodat), id++);
        removeFirstPlaceholder(*queue);
    }
    // Only the new front placeholder shows its sign, which keeps the opening order.
    if (!queue->empty())
        if (MouseDownOdatkhoa* next = queue->front().get()) next->showSign();
}

void HubLand::setDialogMokhoaOdat(int c, int /*g*/) {
    coin = c;
    if (eng::UILabel* label = txtPriceMoOdat.get()) label->text = std::to_string(c);
}

void HubLand::btnYesMoOdatClick() {
    HubFeedback& feedback = (*farm(world()).feedback);
    if (land::prefs(world()).getCoin() < coin) {
        feedback.showObjText(dialogPoint(world()), land::say("Không đủ vàng", "Not enough gold"),
                             true);
        return;
    }
    if (animodat) {
        feedback.showObjText(dialogPoint(world()),
                             land::say("Đang mở ô đất, thử lại khi mở xong",
                                       "Open the soil box, try again when it's finished"),
                             true);
        return;
    }
    MouseDownOdatkhoa* placeholder = objOdatKhoaclick.get();
    if (placeholder)
        hubComponent().startSequence(
            delayAnimMoodat(eng::Ref<eng::GameObject>(&placeholder->gameObject())));
    HubDialogs& dialogs = (*farm(world()).dialogs);
    if (eng::GameObject* d = dialogs.dialogAt(kOpenPlotDialog))
        hubComponent().startSequence(dialogs.delayCloseDialog(d, false));
}

void HubLand::btnNoMoodatClick(eng::GameObject& dialog) {
    // Taps are enabled again so that the declined placeholder can be offered later.
    if (MouseDownOdatkhoa* placeholder = objOdatKhoaclick.get()) placeholder->setTapEnabled(true);
    hubComponent().startSequence(farm(world()).dialogs->delayCloseDialog(&dialog, false));
}

void HubLand::refuseOpening(MouseDownOdatkhoa* placeholder, const char* vi, const char* en) {
    if (!placeholder) return;
    placeholder->setTapEnabled(true);
    farm(world()).feedback->showObjText(placeholder->transform().position(), land::say(vi, en),
                                        false);
}

// The placeholder comes as a Ref because it may be destroyed during the wait. It is looked up
// again afterwards, and the area name and position are copied beforehand.
eng::Sequence HubLand::delayAnimMoodat(eng::Ref<eng::GameObject> placeholder) {
    auto* bought = placeholder ? placeholder->getComponent<MouseDownOdatkhoa>() : nullptr;
    if (!bought) co_return;
    const std::string nameLodat = bought->nameLodat;
    const eng::Vec3 at = bought->transform().position();
    // Stands for the opening while it runs, so a second yes meanwhile is refused.
    animodat.reset(animMoodat ? world().spawn(*animMoodat, at, 0)
                              : world().createObject("opening"));
    co_await eng::wait(kOpeningSeconds);
    if (eng::GameObject* anim = animodat.get()) world().destroy(anim);
    // Cleared before the checks below, so an early return does not block the next opening.
    animodat.reset();
    bought = placeholder ? placeholder->getComponent<MouseDownOdatkhoa>() : nullptr;
    if (!bought) co_return;
    // Nothing is created before the record and the coins are known to be there: a plot opened
    // without either would be a plot for free, gone again after a restart.
    if (!land::prefs(world()).hasFarmRecord()) {
        eng::Log::info("Không tìm thấy dữ liệu!");
        bought->setTapEnabled(true);
        co_return;
    }
    PlayerPrefsController& prefs = land::prefs(world());
    // The balance can change during the wait: 20000 coins at yes, less 5000 spent meanwhile,
    // leaves 15000, and a price of 20000 is refused.
    if (prefs.getCoin() < coin) {
        refuseOpening(bought, "Không đủ vàng", "Not enough gold");
        co_return;
    }
    const LoDatData record = land::prefs(world()).recordSummary();
    eng::Log::info("Tên: " + record.nameLoDat + ", slodat: " + std::to_string(record.slodat) +
                   ", slodatkhoa: " + std::to_string(record.slodatkhoa));
    // The new plot's id is the slodat read before AddLoDat runs, so a record of 7 gives id 7.
    addPlot(nameLodat, at, tfOdat.get(), record.slodat);
    prefs.AddLoDat(1, 1);
    prefs.exceptCoin(coin);
    farm(world()).feedback->playEff(kOpenedEffect, at);
    if (Queue* queue = getArrayOdatkhoa(nameLodat)) {
        // This removes the front entry without comparing it to the placeholder bought, so the one
        // on sale has to be the front one.
        removeFirstPlaceholder(*queue);
        if (!queue->empty())
            if (MouseDownOdatkhoa* next = queue->front().get()) next->showSign();
    }
}

int HubLand::tappedCropId() const {
    const OdatControll* plot = objOdatclick.get();
    // -1 means that no plot is tapped or that the tapped one is gone.
    return plot ? plot->idCay : -1;
}

void HubLand::buyKcptTappedPlot() {
    if (OdatControll* plot = objOdatclick.get()) plot->buyKcpt();
}

void HubLand::speedTimeTappedPlot() {
    if (OdatControll* plot = objOdatclick.get()) plot->speedTime();
}
