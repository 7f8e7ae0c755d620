// The farm record's operations. The record belongs to the account client and can be replaced
// whole by a server answer, so each call looks it up anew and keeps no reference.
#include <algorithm>
#include <string>

#include "engine/services/log.h"
#include "game/base/until.h"
#include "game/persistence/account_link.h"
#include "game/persistence/player_prefs_controller.h"

namespace {

// Answers the first entry for the plot, or null. The pointer leads into the record's own list, so
// callers can change the crop through it, but adding or erasing entries may invalidate it.
CayOdat* findCrop(LoDatData& record, int idOdat) {
    auto it = std::find_if(record.cayOdatList.begin(), record.cayOdatList.end(),
                           [&](const CayOdat& c) { return c.idOdat == idOdat; });
    return it == record.cayOdatList.end() ? nullptr : &*it;
}

// Same search for pens; the pointer must be used before the pen list changes.
ChuongGaData* findPen(LoDatData& record, int idChuong) {
    auto it = std::find_if(record.chuongGaList.begin(), record.chuongGaList.end(),
                           [&](const ChuongGaData& p) { return p.idChuong == idChuong; });
    return it == record.chuongGaList.end() ? nullptr : &*it;
}

// Null here means the plot has no level of its own, which getTypeLand() answers with the farm-wide
// level.
LevelOdat* findLevel(LoDatData& record, int idOdat) {
    auto it = std::find_if(record.levelOdatList.begin(), record.levelOdatList.end(),
                           [&](const LevelOdat& l) { return l.idOdat == idOdat; });
    return it == record.levelOdatList.end() ? nullptr : &*it;
}

}  // namespace

// Points at the account client's own record, not a copy, so writes through it change the live
// record even from a const method. Every caller has to handle null.
LoDatData* PlayerPrefsController::record() const {
    AccountLink* account = AccountLink::published(world());
    return account ? &account->farmRecord() : nullptr;
}

bool PlayerPrefsController::getFirstApp() const {
    const LoDatData* r = record();
    // isFirst set to true means the first start is already done, hence the negation. Without a
    // record the answer is false, so a missing record is not taken for a new farm.
    const bool firstRun = r && !r->isFirst;
    eng::Log::info(firstRun ? "true" : "false");
    return firstRun;
}

void PlayerPrefsController::setFirstApp() {
    if (LoDatData* r = record()) r->isFirst = true;
}

// The counts are added to what is there, so a second call adds them again. The per-plot land
// levels are not reset.
void PlayerPrefsController::SaveLoDatFirst(int slToAdd, int slKhoaToAdd) {
    LoDatData* r = record();
    if (!r) return;
    r->slodat += slToAdd;
    r->slodatkhoa += slKhoaToAdd;
    r->cayOdatList = {};
    r->chuongGaList = {};
}

void PlayerPrefsController::AddLoDat(int slToAdd, int slKhoaToAdd) {
    LoDatData* r = record();
    if (!r) return;
    r->slodat += slToAdd;
    r->slodatkhoa += slKhoaToAdd;
}

// For example, with a farm-wide level of 2 and a stored level of 3 for plot 5, plot 5 answers 3
// and a plot without an entry answers 2.
int PlayerPrefsController::getTypeLand(int id) const {
    LoDatData* r = record();
    if (!r) return 0;
    const LevelOdat* own = findLevel(*r, id);
    return own ? own->levelLand : r->typeLand;
}

// Changing the farm-wide level also changes what getTypeLand() answers for every plot without its
// own entry. A plot keeps its old level only if keepTypeLand() stored it beforehand.
void PlayerPrefsController::setTypeLand(int id, int typeLand) {
    LoDatData* r = record();
    if (!r) return;
    r->typeLand = typeLand;
    keepTypeLand(id, typeLand);
}

// Updates the plot's entry or appends one, so repeated calls do not pile up duplicates.
void PlayerPrefsController::keepTypeLand(int id, int typeLand) {
    LoDatData* r = record();
    if (!r) return;
    if (LevelOdat* own = findLevel(*r, id))
        own->levelLand = typeLand;
    else
        r->levelOdatList.push_back({id, typeLand});
}

// The lists and remaining fields stay at their defaults, so the result is no substitute for the
// record itself.
LoDatData PlayerPrefsController::recordSummary() const {
    LoDatData summary;
    if (const LoDatData* r = record()) {
        summary.nameLoDat = r->nameLoDat;
        summary.slodat = r->slodat;
        summary.slodatkhoa = r->slodatkhoa;
    }
    return summary;
}

int PlayerPrefsController::getLevelCurrentLand() const {
    const LoDatData* r = record();
    return r ? r->levelCurrentLand : 0;
}

void PlayerPrefsController::setLevelCurrentLand(int level) {
    if (LoDatData* r = record()) r->levelCurrentLand = level;
}

void PlayerPrefsController::SaveCayOdat(int idOdat, int idCay, int timeStart) {
    LoDatData* r = record();
    if (!r) return;
    // Planting on a plot that already has an entry overwrites it, which keeps one crop per plot.
    if (CayOdat* crop = findCrop(*r, idOdat)) {
        crop->idCay = idCay;
        crop->timeStart = timeStart;
        return;
    }
    // The values are matched to CayOdat's fields by position, so their order must follow its
    // declaration.
    r->cayOdatList.push_back({idOdat, idCay, timeStart});
}

void PlayerPrefsController::RemoveCayOdat(int idOdat) {
    LoDatData* r = record();
    if (!r) return;
    auto it = std::find_if(r->cayOdatList.begin(), r->cayOdatList.end(),
                           [&](const CayOdat& c) { return c.idOdat == idOdat; });
    // The check is needed because erase() must not be given end(); a plot without a crop is left
    // as it is.
    if (it != r->cayOdatList.end()) r->cayOdatList.erase(it);
}

bool PlayerPrefsController::CheckCayTrenOdat(int idOdat) const {
    LoDatData* r = record();
    return r && findCrop(*r, idOdat);
}

int PlayerPrefsController::GetTimeStartCay(int idOdat) const {
    LoDatData* r = record();
    const CayOdat* crop = r ? findCrop(*r, idOdat) : nullptr;
    // 0 stands for no record and for no crop alike; CheckCayTrenOdat() tells whether a crop is
    // there.
    return crop ? crop->timeStart : 0;
}

int PlayerPrefsController::GetIdCay(int idOdat) const {
    LoDatData* r = record();
    const CayOdat* crop = r ? findCrop(*r, idOdat) : nullptr;
    return crop ? crop->idCay : 0;
}

int PlayerPrefsController::getTimeChuongGa(int idChuong) const {
    LoDatData* r = record();
    if (!r) return 0;
    if (const ChuongGaData* pen = findPen(*r, idChuong)) return pen->timeStart;
    eng::Log::info("ga timeclock get: null");
    return 0;
}

// Restarts the clock of a known pen and leaves its chickens alone. An unknown pen is added with 0
// chickens, to be filled in by setValueGa().
void PlayerPrefsController::SetTimeStartSanXuatOfChuongGa(int idChuong) {
    LoDatData* r = record();
    if (!r) return;
    const int now = Until::timeNow();
    if (ChuongGaData* pen = findPen(*r, idChuong)) {
        pen->timeStart = now;
        return;
    }
    r->chuongGaList.push_back({idChuong, 0, now});
    eng::Log::info("ga timeclock start: " + std::to_string(now));
}

void PlayerPrefsController::setValueGa(int idChuong, int value) {
    LoDatData* r = record();
    if (!r) return;
    if (ChuongGaData* pen = findPen(*r, idChuong)) {
        // Only the count changes; the running start time is kept. A pen without an entry gets one
        // that starts now.
        pen->soGa = value;
        return;
    }
    const int now = Until::timeNow();
    r->chuongGaList.push_back({idChuong, value, now});
    eng::Log::info("ga timeclock start save: " + std::to_string(now));
}

int PlayerPrefsController::getValueGa(int idChuong) const {
    LoDatData* r = record();
    const ChuongGaData* pen = r ? findPen(*r, idChuong) : nullptr;
    return pen ? pen->soGa : 0;
}

void PlayerPrefsController::moveChuongGa(int fromChuong, int toChuong) {
    LoDatData* r = record();
    // The same square must return early, or the erase below would delete the coop's own entry.
    if (!r || fromChuong == toChuong) return;
    // Whatever was recorded under the new square belonged to no standing coop: a square holds
    // one building, so the coop's own entry wins.
    std::erase_if(r->chuongGaList, [&](const ChuongGaData& p) { return p.idChuong == toChuong; });
    // Renaming comes after the erase, which would otherwise remove the moved entry too. Moving 4
    // to 9 drops the old entry 9, then turns entry 4 into 9.
    if (ChuongGaData* pen = findPen(*r, fromChuong)) pen->idChuong = toChuong;
}
