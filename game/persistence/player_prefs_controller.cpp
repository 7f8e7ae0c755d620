#include "game/persistence/player_prefs_controller.h"

#include <algorithm>

#include "engine/core/published.h"
#include "engine/services/kv_store.h"
#include "engine/services/log.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/persistence/prefs_key.h"

VELMORA_GAME_COMPONENT(PlayerPrefsController)

namespace {

int readInt(const std::string& key) {
    return eng::prefs().getInt(key, 0);
}
void writeInt(const std::string& key, int value) {
    eng::prefs().setInt(key, value);
}

// The level key of a building is its tag and catalogue index run together, which for the well
// ("gieng" + n) is also the key of the timer of the well standing on grid cell n: each would
// overwrite the other. The well's level key takes a prefix of its own.
std::string levelUnlockKey(const std::string& name, int id) {
    return name == "gieng" ? prefsKey("levelunlock", name, id) : prefsKey(name, id);
}

}  // namespace

PlayerPrefsController* PlayerPrefsController::instance(eng::World& world) {
    return eng::published<PlayerPrefsController>(world);
}

namespace {
struct CoinsChanged {
    eng::Signal<> signal;
};
}  // namespace

eng::Signal<>& PlayerPrefsController::onCoinsChanged(eng::World& world) {
    return world.state<CoinsChanged>().signal;
}

void PlayerPrefsController::awake() {
    eng::publish(world(), this);
}

void PlayerPrefsController::onDestroy() {
    eng::unpublish(world(), this);
}

// --- level and tutorial

void PlayerPrefsController::setLevel(int lv) {
    writeInt("level", lv);
}
int PlayerPrefsController::getLevel() const {
    const int stored = readInt("level");
    // 0 is what an absent level reads until the first start fills it in; any other value out of
    // range (an old build, a hand-edited store) is read as the nearest level, said once per value.
    if (stored == 0) return 0;
    const int level = std::clamp(stored, 1, Until::maxLevel);
    if (level != stored && stored != reportedLevel_) {
        reportedLevel_ = stored;
        eng::Log::error("level " + std::to_string(stored) + " in the save store is outside 1 to " +
                        std::to_string(Until::maxLevel) + "; read as " + std::to_string(level));
    }
    return level;
}
void PlayerPrefsController::levelUp() {
    const int level = getLevel();
    setLevel(level < Until::maxLevel ? level + 1 : Until::maxLevel);
}
void PlayerPrefsController::setHuongdan(int value) {
    writeInt("huongdan", value);
}
void PlayerPrefsController::setBuocHuongdan(int value) {
    writeInt("buochuongdan", value);
}
int PlayerPrefsController::getBuocHuongdan() const {
    return readInt("buochuongdan");
}
void PlayerPrefsController::setThoatHD(int value) {
    writeInt("thoathuongdan", value);
}
bool PlayerPrefsController::getThoatHD() const {
    return readInt("thoathuongdan") > 0;
}
void PlayerPrefsController::setChat(int value) {
    writeInt("chat", value);
}
int PlayerPrefsController::getChat() const {
    return readInt("chat");
}

// --- volumes

void PlayerPrefsController::setVolume(const std::string& name, float vl) {
    eng::prefs().setFloat(prefsKey("volume", name), vl);
}
float PlayerPrefsController::getVolume(const std::string& name) const {
    return eng::prefs().getFloat(prefsKey("volume", name), 0.0f);
}

void PlayerPrefsController::fillDeviceDefaults() {
    if (!eng::prefs().hasKey("level")) setLevel(1);
    for (const char* name : {"music", "sound"})
        if (!eng::prefs().hasKey(prefsKey("volume", name))) setVolume(name, 1);
}

// --- trees on plots

void PlayerPrefsController::setTuoinuocCayll(const std::string& loodat, int idOdat, int value) {
    writeInt(prefsKey("tuoinuoc", loodat, idOdat), value);
}
bool PlayerPrefsController::getTuoinuocCayll(const std::string& loodat, int idOdat) const {
    return readInt(prefsKey("tuoinuoc", loodat, idOdat)) > 0;
}
void PlayerPrefsController::setCayllLon(const std::string& loodat, int idOdat, int value) {
    writeInt(prefsKey("caylllon", loodat, idOdat), value);
}
bool PlayerPrefsController::getCayllLon(const std::string& loodat, int idOdat) const {
    return readInt(prefsKey("caylllon", loodat, idOdat)) > 0;
}
void PlayerPrefsController::setTimeStartHeo(const std::string& loodat, int idOdat, int value) {
    writeInt(prefsKey("timecayllheo", loodat, idOdat), value);
}
int PlayerPrefsController::getTimeStartHeo(const std::string& loodat, int idOdat) const {
    return readInt(prefsKey("timecayllheo", loodat, idOdat));
}
void PlayerPrefsController::setCayheo(const std::string& loodat, int idOdat, int value) {
    writeInt(prefsKey("cayheo", loodat, idOdat), value);
}
bool PlayerPrefsController::getCayheo(const std::string& loodat, int idOdat) const {
    return readInt(prefsKey("cayheo", loodat, idOdat)) > 0;
}

// --- pen animals

void PlayerPrefsController::setTimeStartConvat(int idLuoi, int idConvat, int t) {
    writeInt(prefsKey("timeStartConvat", idLuoi, idConvat), t);
}
int PlayerPrefsController::getTimeStartConvat(int idLuoi, int idConvat) const {
    return readInt(prefsKey("timeStartConvat", idLuoi, idConvat));
}
void PlayerPrefsController::setChoAn(int idLuoi, int idConvat, int i) {
    writeInt(prefsKey("choan", idLuoi, idConvat), i);
}
int PlayerPrefsController::getChoan(int idLuoi, int idConvat) const {
    return readInt(prefsKey("choan", idLuoi, idConvat));
}

// --- factories

void PlayerPrefsController::addIdNha(const std::string& name) {
    writeInt(prefsKey("nha", name), getIdNha(name) + 1);
}
int PlayerPrefsController::getIdNha(const std::string& name) const {
    return readInt(prefsKey("nha", name));
}
void PlayerPrefsController::saveIdNhamayLuoi(int idluoi, int idnhamay) {
    writeInt(prefsKey("nhamayluoi", idluoi), idnhamay);
}
int PlayerPrefsController::getIdNhamayLuoi(int idluoi) const {
    return readInt(prefsKey("nhamayluoi", idluoi));
}
void PlayerPrefsController::themOsx(const std::string& objtag, int idnhamay, int idO, int value) {
    writeInt(prefsKey("themosx", objtag, idnhamay, idO), value);
}
int PlayerPrefsController::getOsx(const std::string& objtag, int idnhamay, int idO) const {
    return readInt(prefsKey("themosx", objtag, idnhamay, idO));
}
void PlayerPrefsController::setTimeStartSanpham(const std::string& objtag, int idnhamay, int time) {
    writeInt(prefsKey("timestartsp", objtag, idnhamay), time);
}
int PlayerPrefsController::getTimeStartSP(const std::string& objtag, int idnhamay) const {
    return readInt(prefsKey("timestartsp", objtag, idnhamay));
}

// --- placed objects on the grid

void PlayerPrefsController::setObjLuoi(int idluoi, int value) {
    writeInt(prefsKey("luoisinhvat", idluoi), value);
}
int PlayerPrefsController::getObjLuoi(int idluoi) const {
    return readInt(prefsKey("luoisinhvat", idluoi));
}
void PlayerPrefsController::saveObjLuoi(const std::string& nameObj, int idobj, float rotation,
                                        int idluoi) {
    setObjLuoi(idluoi, 1);
    eng::prefs().setString(prefsKey("luoinameobj", idluoi), nameObj);
    writeInt(prefsKey("luoiidobj", idluoi), idobj);
    eng::prefs().setFloat(prefsKey("luoirotationobj", idluoi), rotation);
}
void PlayerPrefsController::removeObjLuoi(int idluoi) {
    setObjLuoi(idluoi, 0);
    eng::prefs().setString(prefsKey("luoinameobj", idluoi), "");
    writeInt(prefsKey("luoiidobj", idluoi), 0);
}
std::string PlayerPrefsController::getTagObjLuoi(int idluoi) const {
    return eng::prefs().getString(prefsKey("luoinameobj", idluoi), "");
}
int PlayerPrefsController::getIdObjLuoi(int idluoi) const {
    return readInt(prefsKey("luoiidobj", idluoi));
}
float PlayerPrefsController::getRotationLuoi(int idluoi) const {
    return eng::prefs().getFloat(prefsKey("luoirotationobj", idluoi), 0.0f);
}
void PlayerPrefsController::setBuildingObj(const std::string& name, int id, int value) {
    writeInt(prefsKey("building", name, id), value);
}
bool PlayerPrefsController::getBuildingObj(const std::string& name, int id) const {
    return readInt(prefsKey("building", name, id)) > 0;
}
void PlayerPrefsController::setLevelUnlockObj(const std::string& name, int id, int sl) {
    writeInt(levelUnlockKey(name, id), sl);
}
int PlayerPrefsController::getLevelUnlockObj(const std::string& name, int id) const {
    return readInt(levelUnlockKey(name, id));
}
void PlayerPrefsController::landauxaychuong(const std::string& objname, int value) {
    writeInt(prefsKey("landau", objname), value);
}
bool PlayerPrefsController::getLandauxaychuong(const std::string& objname) const {
    return readInt(prefsKey("landau", objname)) == 0;
}

// --- pets and the well

void PlayerPrefsController::setBuyPets(int id) {
    writeInt(prefsKey("pets", id), 1);
}
bool PlayerPrefsController::getBuyPets(int id) const {
    return readInt(prefsKey("pets", id)) == 1;
}
void PlayerPrefsController::setPetsShow(int value) {
    writeInt("pets", value);
}
bool PlayerPrefsController::getPetsShow() const {
    return readInt("pets") > 0;
}
void PlayerPrefsController::setPets(int id) {
    writeInt("petsmap", id);
}
int PlayerPrefsController::getPets() const {
    return readInt("petsmap");
}
void PlayerPrefsController::setTimeStartPets(int id, int t) {
    eng::Log::info(prefsKey("setTimeStartPets", id));
    writeInt(prefsKey("timestartpets", id), t);
}
int PlayerPrefsController::getTimeStarPets(int id) const {
    return readInt(prefsKey("timestartpets", id));
}
void PlayerPrefsController::setTTPets(int id, const std::string& tt) {
    eng::prefs().setString(prefsKey("ttpets", id), tt);
}
std::string PlayerPrefsController::getTTPets(int id) const {
    return eng::prefs().getString(prefsKey("ttpets", id), "null");
}
void PlayerPrefsController::setTimeStarGieng(int id, int value) {
    writeInt(prefsKey("gieng", id), value);
}
int PlayerPrefsController::getTimeStarGieng(int id) const {
    return readInt(prefsKey("gieng", id));
}

// --- daily reward

void PlayerPrefsController::setDayGame(int day, int month, int year) {
    writeInt(prefsKey("daygame", month, year), day);
}
int PlayerPrefsController::getDayGame(int month, int year) const {
    return readInt(prefsKey("daygame", month, year));
}
void PlayerPrefsController::setDayDaNhan(int ngay, int value) {
    writeInt(prefsKey("ngaydanhan", ngay), value);
}
bool PlayerPrefsController::checkDayDaNhan(int ngay) const {
    return readInt(prefsKey("ngaydanhan", ngay)) > 0;
}
void PlayerPrefsController::setDayNextThuongngay(int idbtn) {
    if (idbtn <= 6) {
        writeInt("daythuongngay", idbtn);
        return;
    }
    for (int day = 0; day <= 6; ++day) setDayDaNhan(day, 0);
    writeInt("daythuongngay", 0);
}
int PlayerPrefsController::getDayNextThuongngay() const {
    return readInt("daythuongngay");
}
void PlayerPrefsController::setDayNhanThuong(int date) {
    writeInt("ngaynhanthuong", date);
}
int PlayerPrefsController::getDayNhanThuong() const {
    return readInt("ngaynhanthuong");
}
void PlayerPrefsController::setDayKiemTraThuong(int date) {
    writeInt("ngaykiemtrathuong", date);
}
int PlayerPrefsController::getDayKiemTraThuong() const {
    return readInt("ngaykiemtrathuong");
}

// --- gift balloon and debris

void PlayerPrefsController::setChonhanKC(int vl) {
    writeInt("chonhankhicau", vl);
}
bool PlayerPrefsController::getChonhanKC() const {
    return readInt("chonhankhicau") > 0;
}
void PlayerPrefsController::setTimeStartKhicau(int t) {
    writeInt("timestartKhicau", t);
}
int PlayerPrefsController::getTimeStarKhicau() const {
    return readInt("timestartKhicau");
}
void PlayerPrefsController::xoarac(int idmap, int idrac) {
    writeInt(prefsKey("xoarac", idmap, idrac), 1);
}
bool PlayerPrefsController::getXoarac(int idmap, int idrac) const {
    return readInt(prefsKey("xoarac", idmap, idrac)) > 0;
}
void PlayerPrefsController::setLockmap(int idmap) {
    writeInt(prefsKey("lockmap", idmap), 1);
}
bool PlayerPrefsController::getLockmap(int idmap) const {
    return readInt(prefsKey("lockmap", idmap)) == 1;
}
