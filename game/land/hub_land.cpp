#include "game/land/hub_land.h"

#include "game/core/hub/hub_dialogs.h"
#include "game/core/until.h"

void HubLand::landFields(eng::FieldVisitor& v) {
    v("listODatControlls", listODatControlls);
    v("odatControllDefaultOpen", odatControllDefaultOpen);
    v("objOdatclick", objOdatclick);
}

void HubLand::loadOdatKhoa(const std::string& nameLodat, int slodatkhoa) {
    notBuiltYet("loadOdatKhoa", "locked plots", nameLodat + ", " + std::to_string(slodatkhoa));
}

void HubLand::btnNoMoodatClick(eng::GameObject& dialog) {
    notBuiltYet("btnNoMoodatClick", "locked plots");
    hubComponent().startSequence(part<HubDialogs>().delayCloseDialog(&dialog, false));
}

void HubLand::HideDialogUpgradeLand() {
    Until::showPanel = false;
    if (eng::GameObject* d = part<HubDialogs>().dialogAt(kUpgradeLandDialog)) d->setActive(false);
}

int HubLand::tappedCropId() const {
    const OdatControll* plot = objOdatclick.get();
    return plot ? plot->idCay : -1;
}

void HubLand::buyKcptTappedPlot() {
    if (OdatControll* plot = objOdatclick.get()) plot->buyKcpt();
}

void HubLand::speedTimeTappedPlot() {
    if (OdatControll* plot = objOdatclick.get()) plot->speedTime();
}
