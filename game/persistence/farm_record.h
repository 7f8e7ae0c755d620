#pragma once
// The farm record: the part of the player's progress kept with the account. Field order is the
// order of the JSON text (farm_record_json.h).
#include <string>
#include <vector>

struct CayOdat {
    int idOdat = 0;
    int idCay = 0;
    int timeStart = 0;  // game-clock seconds

    bool operator==(const CayOdat&) const = default;
};

struct ChuongGaData {
    int idChuong = 0;  // the grid cell the pen stands on
    int soGa = 0;
    int timeStart = 0;  // game-clock seconds

    bool operator==(const ChuongGaData&) const = default;
};

// A plot's own land level. The farm-wide `typeLand` alone cannot tell which plots an
// interrupted round of upgrades had reached, so each upgraded plot keeps its level here.
struct LevelOdat {
    int idOdat = 0;
    int levelLand = 0;

    bool operator==(const LevelOdat&) const = default;
};

// A default-constructed record is the empty record of a new account.
struct LoDatData {
    bool isFirst = false;
    std::string nameLoDat;  // empty when the record carries no name
    int slodat = 0;
    int slodatkhoa = 0;
    std::vector<CayOdat> cayOdatList;
    std::vector<ChuongGaData> chuongGaList;
    int typeLand = 0;
    int levelCurrentLand = 0;
    std::vector<LevelOdat> levelOdatList;  // written only when it holds an entry

    bool operator==(const LoDatData&) const = default;
};
