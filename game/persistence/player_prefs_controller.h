#pragma once
// The game's one access point to what it keeps between launches: the device's key-value store,
// plus the coin balance and the farm record held by the account client. It keeps no state:
// every getter reads the store, every setter writes it at once, each through its entry of the
// store's key table (game/persistence/store_keys.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/signal.h"
#include "game/persistence/farm_record.h"

class PlayerPrefsController : public eng::ComponentT<PlayerPrefsController> {
  public:
    static constexpr const char* kTypeName = "PlayerPrefsController";
    // The one of its world; null when there is none.
    static PlayerPrefsController* instance(eng::World& world);

    using CayOdat = ::CayOdat;
    using ChuongGaData = ::ChuongGaData;

    // Fired after every coin change in the world, so the head-up display shows the new balance
    // (the farm scene's hub subscribes with itself as owner).
    static eng::Signal<>& onCoinsChanged(eng::World& world);

    void awake() override;
    void onDestroy() override;

    // --- coins (the account balance)
    // The balance clamped to the int range; 0 without an account client, and 0 while the logged-in
    // account's balance has not been read (not connected), so nothing can be bought then.
    int getCoin() const;
    bool coinsKnown() const;
    void addCoin(int c);
    // Charges only when the balance covers c; callers compare with getCoin() first.
    void exceptCoin(int c);
    // A payment made later by payHeldCoin, or earlier by the account client before a save;
    // returns its id (0 without an account client).
    int holdCoin(int c);
    void payHeldCoin(int id);

    // --- level and tutorial
    void setLevel(int lv);
    int getLevel() const;
    void levelUp();
    bool checkHuongdan() const { return false; }  // the guided tutorial is switched off
    void setHuongdan(int value);
    void setBuocHuongdan(int value);
    int getBuocHuongdan() const;
    void setThoatHD(int value);
    bool getThoatHD() const;
    void setChat(int value);
    int getChat() const;

    // --- volumes ("music", "sound")
    void setVolume(const std::string& name, float vl);
    float getVolume(const std::string& name) const;

    // Level and volumes live on the device, apart from the farm record: a new device (or a
    // store that lost them) starts at level 1 with both volumes up. Stored values stay.
    void fillDeviceDefaults();

    // --- trees on plots
    void setTuoinuocCayll(const std::string& loodat, int idOdat, int value);
    bool getTuoinuocCayll(const std::string& loodat, int idOdat) const;
    void setCayllLon(const std::string& loodat, int idOdat, int value);
    bool getCayllLon(const std::string& loodat, int idOdat) const;
    void setTimeStartHeo(const std::string& loodat, int idOdat, int value);
    int getTimeStartHeo(const std::string& loodat, int idOdat) const;
    void setCayheo(const std::string& loodat, int idOdat, int value);
    bool getCayheo(const std::string& loodat, int idOdat) const;

    // --- pen animals
    void setTimeStartConvat(int idLuoi, int idConvat, int t);
    int getTimeStartConvat(int idLuoi, int idConvat) const;
    void setChoAn(int idLuoi, int idConvat, int i);
    int getChoan(int idLuoi, int idConvat) const;

    // --- factories
    void addIdNha(const std::string& name);
    int getIdNha(const std::string& name) const;
    void saveIdNhamayLuoi(int idluoi, int idnhamay);
    int getIdNhamayLuoi(int idluoi) const;
    void themOsx(const std::string& objtag, int idnhamay, int idO, int value);
    int getOsx(const std::string& objtag, int idnhamay, int idO) const;
    void setTimeStartSanpham(const std::string& objtag, int idnhamay, int time);
    int getTimeStartSP(const std::string& objtag, int idnhamay) const;
    // Four-slot queues; a slot of 0 or less is empty. A full queue drops the new id.
    void addListVp(const std::string& objtag, int idNhamay, int idsp);
    std::vector<int> getListMake(const std::string& objtag, int idNhamay) const;
    // Drops slot 0 of a queue holding `count` entries (1 to 4) and moves the rest forward.
    void removeListMake(const std::string& objtag, int idNhamay, int count);
    void setThuhoach(const std::string& objtag, int idNhamay, int idsp);
    std::vector<int> getListThuhoach(const std::string& objtag, int idNhamay) const;
    // Collected products leave the ready list: entry `index` of getListThuhoach (the later ones
    // move forward), or every entry.
    void removeThuhoach(const std::string& objtag, int idNhamay, int index);
    void removeListThuhoach(const std::string& objtag, int idNhamay);

    // --- placed objects on the grid
    void setObjLuoi(int idluoi, int value);
    int getObjLuoi(int idluoi) const;
    void saveObjLuoi(const std::string& nameObj, int idobj, float rotation, int idluoi);
    // Keeps the cell's facing.
    void removeObjLuoi(int idluoi);
    std::string getTagObjLuoi(int idluoi) const;
    int getIdObjLuoi(int idluoi) const;
    float getRotationLuoi(int idluoi) const;
    void setBuildingObj(const std::string& name, int id, int value);
    bool getBuildingObj(const std::string& name, int id) const;
    void setLevelUnlockObj(const std::string& name, int id, int sl);
    int getLevelUnlockObj(const std::string& name, int id) const;
    void landauxaychuong(const std::string& objname, int value);
    // True while no pen of this name has been built.
    bool getLandauxaychuong(const std::string& objname) const;

    // --- pets and the well
    void setBuyPets(int id);
    bool getBuyPets(int id) const;
    void setPetsShow(int value);
    bool getPetsShow() const;
    void setPets(int id);
    int getPets() const;
    void setTimeStartPets(int id, int t);
    int getTimeStarPets(int id) const;
    void setTTPets(int id, const std::string& tt);
    std::string getTTPets(int id) const;
    void setTimeStarGieng(int id, int value);
    int getTimeStarGieng(int id) const;

    // --- daily reward
    void setDayGame(int day, int month, int year);
    int getDayGame(int month, int year) const;
    void setDayDaNhan(int ngay, int value);
    bool checkDayDaNhan(int ngay) const;
    // Past day 6 the seven claimed days are cleared and the cycle starts again.
    void setDayNextThuongngay(int idbtn);
    int getDayNextThuongngay() const;
    // The date of the last daily reward paid, as year * 10000 + month * 100 + day; 0 before the
    // first. A clock set back to an earlier date, even in another month, is still not later.
    void setDayNhanThuong(int date);
    int getDayNhanThuong() const;
    // The date (same form) the farm last looked at start-up whether a daily reward is due.
    void setDayKiemTraThuong(int date);
    int getDayKiemTraThuong() const;

    // --- gift balloon and debris
    void setChonhanKC(int vl);
    bool getChonhanKC() const;
    void setTimeStartKhicau(int t);
    int getTimeStarKhicau() const;
    void xoarac(int idmap, int idrac);
    bool getXoarac(int idmap, int idrac) const;
    // A map area bought for good ("lockmap" + idmap holds 1).
    void setLockmap(int idmap);
    bool getLockmap(int idmap) const;

    // --- the farm record (held by the account client; without one readers answer 0 or false
    // and writers do nothing)
    bool getFirstApp() const;
    void setFirstApp();
    // Adds the counts and starts the crop and pen lists afresh.
    void SaveLoDatFirst(int slToAdd, int slKhoaToAdd);
    void AddLoDat(int slToAdd, int slKhoaToAdd);
    // The land level of plot id: its own stored level, or the farm-wide level for a plot that
    // has none (a record from before plots kept their own).
    int getTypeLand(int id) const;
    // Stores the plot's new level and makes it the farm-wide level too.
    void setTypeLand(int id, int typeLand);
    // Stores a plot's level without changing the farm-wide one.
    void keepTypeLand(int id, int typeLand);
    // True while the account client holds a farm record.
    bool hasFarmRecord() const { return record() != nullptr; }
    // The record's name and counters for the log; empty and zeros without a record.
    LoDatData recordSummary() const;
    int getLevelCurrentLand() const;
    void setLevelCurrentLand(int level);
    void SaveCayOdat(int idOdat, int idCay, int timeStart);
    void RemoveCayOdat(int idOdat);
    bool CheckCayTrenOdat(int idOdat) const;
    int GetTimeStartCay(int idOdat) const;
    int GetIdCay(int idOdat) const;
    int getTimeChuongGa(int idChuong) const;
    void SetTimeStartSanXuatOfChuongGa(int idChuong);
    void setValueGa(int idChuong, int value);
    int getValueGa(int idChuong) const;
    // A coop put down on another square takes its entry (chickens, laying start) along.
    void moveChuongGa(int fromChuong, int toChuong);

  private:
    LoDatData* record() const;

    mutable int reportedLevel_ = 0;  // the out-of-range stored level last logged
};
