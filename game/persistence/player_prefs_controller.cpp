/*
 * Keeps the game's device-side state in the key-value store. Each setter hands its value to an
 * entry of store_keys, followed by the ids that complete the key, and the matching getter reads
 * that entry with the same ids in the same order. On and off states are stored as ints and become
 * bool only when read. The component publishes itself in its world on awake and withdraws on
 * destroy, so other code reaches it through instance() between those two calls. Store values are
 * not cached, so a getter answers what was written last.
 */
#include "game/persistence/player_prefs_controller.h"

#include <algorithm>

#include "engine/core/published.h"
#include "engine/services/kv_store.h"
#include "engine/services/log.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/persistence/prefs_key.h"
#include "game/persistence/store_keys.h"

VELMORA_GAME_COMPONENT(PlayerPrefsController)

namespace {

// The well's level key has a prefix of its own (see store_keys::levelUnlock).
const StoreKey<int, std::string, int>& levelUnlockKey(const std::string& name) {
    // Both level-unlock methods choose their entry here, so a name cannot be written under one
    // prefix and read under the other. Only the exact name "gieng" goes to the well's entry.
    return name == "gieng" ? store_keys::levelUnlockWell : store_keys::levelUnlock;
}

}  // namespace

// Finds what awake() published, so a controller cannot be reached before its awake() or after its
// onDestroy().
PlayerPrefsController* PlayerPrefsController::instance(eng::World& world) {
    return eng::published<PlayerPrefsController>(world);
}

namespace {
// A type of its own gives the coin signal a separate place in the world's state, apart from any
// other Signal<> kept there.
struct CoinsChanged {
    eng::Signal<> signal;
};
}  // namespace

// The signal lives in the world and not in the component, so it can be subscribed to and fired
// while no controller is published. The coin methods invoke this same signal.
eng::Signal<>& PlayerPrefsController::onCoinsChanged(eng::World& world) {
    return world.state<CoinsChanged>().signal;
}

void PlayerPrefsController::awake() {
    eng::publish(world(), this);
}

// Withdraws the pointer that awake() published; left in place it would dangle once the component
// is gone.
void PlayerPrefsController::onDestroy() {
    eng::unpublish(world(), this);
}

// --- level and tutorial

void PlayerPrefsController::setLevel(int lv) {
    // Written as given, without a range check: getLevel() does the clamping when it reads.
    store_keys::level.write(lv);
}
int PlayerPrefsController::getLevel() const {
    const int stored = store_keys::level.read();
    // 0 is what an absent level reads until the first start fills it in; any other value out of
    // range (an old build, a hand-edited store) is read as the nearest level, said once per value.
    if (stored == 0) return 0;
    // For example, a stored -3 is read as 1, and maxLevel + 5 as maxLevel. Only the answer is
    // corrected; the store keeps its value until the next setLevel().
    const int level = std::clamp(stored, 1, Until::maxLevel);
    // reportedLevel_ starts at 0, which cannot match here because 0 has already returned, so the
    // first bad value is logged. Only the last one is remembered: the same value stays quiet, a
    // different one is logged again.
    if (level != stored && stored != reportedLevel_) {
        reportedLevel_ = stored;
        eng::Log::error("level " + std::to_string(stored) + " in the save store is outside 1 to " +
                        std::to_string(Until::maxLevel) + "; read as " + std::to_string(level));
    }
    return level;
}
void PlayerPrefsController::levelUp() {
    // Counts from the clamped level, so a stored -3 becomes 2 and an absent level becomes 1. At
    // maxLevel the same level is written again.
    const int level = getLevel();
    setLevel(level < Until::maxLevel ? level + 1 : Until::maxLevel);
}
void PlayerPrefsController::setHuongdan(int value) {
    store_keys::huongdan.write(value);
}
void PlayerPrefsController::setBuocHuongdan(int value) {
    store_keys::buochuongdan.write(value);
}
int PlayerPrefsController::getBuocHuongdan() const {
    return store_keys::buochuongdan.read();
}
void PlayerPrefsController::setThoatHD(int value) {
    store_keys::thoathuongdan.write(value);
}
bool PlayerPrefsController::getThoatHD() const {
    return store_keys::thoathuongdan.read() > 0;
}
void PlayerPrefsController::setChat(int value) {
    store_keys::chat.write(value);
}
int PlayerPrefsController::getChat() const {
    return store_keys::chat.read();
}

// --- volumes

void PlayerPrefsController::setVolume(const std::string& name, float vl) {
    store_keys::volume.write(vl, name);
}
float PlayerPrefsController::getVolume(const std::string& name) const {
    return store_keys::volume.read(name);
}

// Asks whether a value is stored, not what it is: a volume the player turned down to 0 stays at 0,
// where a test on the value would turn it up again. Repeated calls change nothing more.
void PlayerPrefsController::fillDeviceDefaults() {
    if (!store_keys::level.stored()) setLevel(1);
    for (const char* name : {"music", "sound"})
        if (!store_keys::volume.stored(name)) setVolume(name, 1);
}

// --- trees on plots

void PlayerPrefsController::setTuoinuocCayll(const std::string& loodat, int idOdat, int value) {
    // loodat and idOdat form the key together, so the same idOdat under another loodat is a
    // separate entry. The other tree states below are keyed the same way.
    store_keys::tuoinuoc.write(value, loodat, idOdat);
}
// Any value above 0 reads as true, so the setter clears the state with 0.
bool PlayerPrefsController::getTuoinuocCayll(const std::string& loodat, int idOdat) const {
    return store_keys::tuoinuoc.read(loodat, idOdat) > 0;
}
void PlayerPrefsController::setCayllLon(const std::string& loodat, int idOdat, int value) {
    store_keys::caylllon.write(value, loodat, idOdat);
}
bool PlayerPrefsController::getCayllLon(const std::string& loodat, int idOdat) const {
    return store_keys::caylllon.read(loodat, idOdat) > 0;
}
void PlayerPrefsController::setTimeStartHeo(const std::string& loodat, int idOdat, int value) {
    store_keys::timecayllheo.write(value, loodat, idOdat);
}
int PlayerPrefsController::getTimeStartHeo(const std::string& loodat, int idOdat) const {
    return store_keys::timecayllheo.read(loodat, idOdat);
}
void PlayerPrefsController::setCayheo(const std::string& loodat, int idOdat, int value) {
    store_keys::cayheo.write(value, loodat, idOdat);
}
bool PlayerPrefsController::getCayheo(const std::string& loodat, int idOdat) const {
    return store_keys::cayheo.read(loodat, idOdat) > 0;
}

// --- pen animals

void PlayerPrefsController::setTimeStartConvat(int idLuoi, int idConvat, int t) {
    // The value is the last parameter here but the first argument of write(). All three are ints,
    // so a mix-up would compile and store under the wrong key.
    store_keys::timeStartConvat.write(t, idLuoi, idConvat);
}
int PlayerPrefsController::getTimeStartConvat(int idLuoi, int idConvat) const {
    return store_keys::timeStartConvat.read(idLuoi, idConvat);
}
void PlayerPrefsController::setChoAn(int idLuoi, int idConvat, int i) {
    store_keys::choan.write(i, idLuoi, idConvat);
}
int PlayerPrefsController::getChoan(int idLuoi, int idConvat) const {
    return store_keys::choan.read(idLuoi, idConvat);
}

// --- factories

void PlayerPrefsController::addIdNha(const std::string& name) {
    // Counts up by one per name: if 2 is stored, 3 is written, and getIdNha() then answers 3.
    store_keys::nha.write(getIdNha(name) + 1, name);
}
int PlayerPrefsController::getIdNha(const std::string& name) const {
    return store_keys::nha.read(name);
}
void PlayerPrefsController::saveIdNhamayLuoi(int idluoi, int idnhamay) {
    // The grid cell is the key and the factory id the value, so saving again for the same cell
    // replaces its factory.
    store_keys::nhamayluoi.write(idnhamay, idluoi);
}
int PlayerPrefsController::getIdNhamayLuoi(int idluoi) const {
    return store_keys::nhamayluoi.read(idluoi);
}
void PlayerPrefsController::themOsx(const std::string& objtag, int idnhamay, int idO, int value) {
    store_keys::themosx.write(value, objtag, idnhamay, idO);
}
int PlayerPrefsController::getOsx(const std::string& objtag, int idnhamay, int idO) const {
    return store_keys::themosx.read(objtag, idnhamay, idO);
}
void PlayerPrefsController::setTimeStartSanpham(const std::string& objtag, int idnhamay, int time) {
    store_keys::timestartsp.write(time, objtag, idnhamay);
}
int PlayerPrefsController::getTimeStartSP(const std::string& objtag, int idnhamay) const {
    return store_keys::timestartsp.read(objtag, idnhamay);
}

// --- placed objects on the grid

void PlayerPrefsController::setObjLuoi(int idluoi, int value) {
    store_keys::luoisinhvat.write(value, idluoi);
}
int PlayerPrefsController::getObjLuoi(int idluoi) const {
    return store_keys::luoisinhvat.read(idluoi);
}
void PlayerPrefsController::saveObjLuoi(const std::string& nameObj, int idobj, float rotation,
                                        int idluoi) {
    // Four entries under one cell id describe the placed object: the occupied mark, name, id and
    // rotation. All are rewritten on each save, so nothing of an earlier object in the cell
    // remains.
    setObjLuoi(idluoi, 1);
    store_keys::luoinameobj.write(nameObj, idluoi);
    store_keys::luoiidobj.write(idobj, idluoi);
    store_keys::luoirotationobj.write(rotation, idluoi);
}
void PlayerPrefsController::removeObjLuoi(int idluoi) {
    // The rotation entry is left alone, so getRotationLuoi() still answers the old facing of an
    // emptied cell. Whether a cell is occupied must be read from getObjLuoi().
    setObjLuoi(idluoi, 0);
    store_keys::luoinameobj.write("", idluoi);
    store_keys::luoiidobj.write(0, idluoi);
}
std::string PlayerPrefsController::getTagObjLuoi(int idluoi) const {
    return store_keys::luoinameobj.read(idluoi);
}
int PlayerPrefsController::getIdObjLuoi(int idluoi) const {
    return store_keys::luoiidobj.read(idluoi);
}
float PlayerPrefsController::getRotationLuoi(int idluoi) const {
    return store_keys::luoirotationobj.read(idluoi);
}
void PlayerPrefsController::setBuildingObj(const std::string& name, int id, int value) {
    store_keys::building.write(value, name, id);
}
bool PlayerPrefsController::getBuildingObj(const std::string& name, int id) const {
    return store_keys::building.read(name, id) > 0;
}
void PlayerPrefsController::setLevelUnlockObj(const std::string& name, int id, int sl) {
    // The name serves twice: it selects the key entry and is also part of the key.
    levelUnlockKey(name).write(sl, name, id);
}
int PlayerPrefsController::getLevelUnlockObj(const std::string& name, int id) const {
    return levelUnlockKey(name).read(name, id);
}
void PlayerPrefsController::landauxaychuong(const std::string& objname, int value) {
    store_keys::landau.write(value, objname);
}
// The test is inverted compared with the other flags: a stored 0 answers true, and after
// landauxaychuong(objname, 1) the answer is false.
bool PlayerPrefsController::getLandauxaychuong(const std::string& objname) const {
    return store_keys::landau.read(objname) == 0;
}

// --- pets and the well

void PlayerPrefsController::setBuyPets(int id) {
    store_keys::petBought.write(1, id);
}
bool PlayerPrefsController::getBuyPets(int id) const {
    // Compares with exactly 1, the only value setBuyPets() writes.
    return store_keys::petBought.read(id) == 1;
}
void PlayerPrefsController::setPetsShow(int value) {
    store_keys::petsShown.write(value);
}
bool PlayerPrefsController::getPetsShow() const {
    return store_keys::petsShown.read() > 0;
}
void PlayerPrefsController::setPets(int id) {
    store_keys::petsmap.write(id);
}
int PlayerPrefsController::getPets() const {
    return store_keys::petsmap.read();
}
void PlayerPrefsController::setTimeStartPets(int id, int t) {
    eng::Log::info(prefsKey("setTimeStartPets", id));
    store_keys::timestartpets.write(t, id);
}
int PlayerPrefsController::getTimeStarPets(int id) const {
    return store_keys::timestartpets.read(id);
}
void PlayerPrefsController::setTTPets(int id, const std::string& tt) {
    store_keys::ttpets.write(tt, id);
}
std::string PlayerPrefsController::getTTPets(int id) const {
    // A pet with no stored text answers the word "null", not an empty string, so callers have to
    // compare with that word.
    return store_keys::ttpets.readOr("null", id);
}
void PlayerPrefsController::setTimeStarGieng(int id, int value) {
    store_keys::gieng.write(value, id);
}
int PlayerPrefsController::getTimeStarGieng(int id) const {
    return store_keys::gieng.read(id);
}

// --- daily reward

void PlayerPrefsController::setDayGame(int day, int month, int year) {
    // Month and year form the key and the day is the value, so each month holds one day. After
    // setDayGame(5, 3, 2024) and setDayGame(9, 3, 2024), getDayGame(3, 2024) answers 9.
    store_keys::daygame.write(day, month, year);
}
int PlayerPrefsController::getDayGame(int month, int year) const {
    return store_keys::daygame.read(month, year);
}
void PlayerPrefsController::setDayDaNhan(int ngay, int value) {
    store_keys::ngaydanhan.write(value, ngay);
}
bool PlayerPrefsController::checkDayDaNhan(int ngay) const {
    return store_keys::ngaydanhan.read(ngay) > 0;
}
void PlayerPrefsController::setDayNextThuongngay(int idbtn) {
    // Values up to 6 are stored and the claimed marks stay; 7 or more starts the next cycle at day
    // 0.
    if (idbtn <= 6) {
        store_keys::daythuongngay.write(idbtn);
        return;
    }
    // The marks have to be cleared together with the counter: left set, checkDayDaNhan() would
    // report the days of the new cycle as claimed already.
    for (int day = 0; day <= 6; ++day) setDayDaNhan(day, 0);
    store_keys::daythuongngay.write(0);
}
int PlayerPrefsController::getDayNextThuongngay() const {
    return store_keys::daythuongngay.read();
}
void PlayerPrefsController::setDayNhanThuong(int date) {
    store_keys::ngaynhanthuong.write(date);
}
int PlayerPrefsController::getDayNhanThuong() const {
    return store_keys::ngaynhanthuong.read();
}
void PlayerPrefsController::setDayKiemTraThuong(int date) {
    store_keys::ngaykiemtrathuong.write(date);
}
int PlayerPrefsController::getDayKiemTraThuong() const {
    return store_keys::ngaykiemtrathuong.read();
}

// --- gift balloon and debris

void PlayerPrefsController::setChonhanKC(int vl) {
    store_keys::chonhankhicau.write(vl);
}
bool PlayerPrefsController::getChonhanKC() const {
    return store_keys::chonhankhicau.read() > 0;
}
void PlayerPrefsController::setTimeStartKhicau(int t) {
    store_keys::timestartKhicau.write(t);
}
int PlayerPrefsController::getTimeStarKhicau() const {
    return store_keys::timestartKhicau.read();
}
void PlayerPrefsController::xoarac(int idmap, int idrac) {
    // Each piece of debris has its own entry by map and number, and only 1 is written, so a
    // cleared piece stays cleared.
    store_keys::xoarac.write(1, idmap, idrac);
}
bool PlayerPrefsController::getXoarac(int idmap, int idrac) const {
    return store_keys::xoarac.read(idmap, idrac) > 0;
}
void PlayerPrefsController::setLockmap(int idmap) {
    store_keys::lockmap.write(1, idmap);
}
// True means the area has been bought through setLockmap(), not that it is locked.
bool PlayerPrefsController::getLockmap(int idmap) const {
    return store_keys::lockmap.read(idmap) == 1;
}
