// Every key of the save store: its text, its value type, what an absent key reads as and how
// the getter reads the stored value.
#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/log.h"
#include "farm_fixture.h"
#include "game/persistence/store_keys.h"

namespace {

using Value = std::variant<int, float, std::string, bool>;
using Prefs = PlayerPrefsController;

// How a key is stored, which can differ from what its getter returns: a yes/no getter still has an
// Int key.
enum class Kind { Int, Float, String };
// How a getter answers a stored int.
enum class Rule { Value, Positive, EqualsOne, EqualsZero, Unread };

// One key with its setter and getter. write calls the setter with fixed arguments, stored is what
// the store must hold afterwards, and absent is what the getter answers before that. For
// thoathuongdan the store holds the int 7, while the getter's answer for an absent key is the bool
// false.
struct KeyRow {
    std::string key;
    Kind kind;
    std::function<void(Prefs&)> write;  // writes `stored`
    Value stored;
    // Rows with Positive, EqualsOne or EqualsZero must have a getter, because the test calls it
    // for those rules without checking for null.
    std::function<Value(const Prefs&)> read;  // null: nothing reads the key
    // Has to be of the getter's own return type: a variant also compares which alternative it
    // holds, so Value(0) and Value(false) are unequal.
    Value absent;
    Rule rule;
};

// Reads the store directly, past the getters. The fallbacks -999 and "<absent>" are no row's
// stored value, so a missing key fails the comparison and cannot pass for 0 or an empty text.
Value storedValue(const std::string& key, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return eng::prefs().getInt(key, -999);
        case Kind::Float:
            return eng::prefs().getFloat(key, -999.0f);
        case Kind::String:
            return eng::prefs().getString(key, "<absent>");
    }
    // Reached only by a value outside the enum; the switch returns for each Kind.
    return 0;
}

// The expected key texts are written out in full, so they pin the stored format: changing one in
// the store would orphan values already saved under it. Ids are simply appended to the name, as
// pen 12 and animal 3 give choan123, and area "Odat dat" with plot 4 gives tuoinuocOdat dat4. A
// stored 7 cannot be mistaken for a default of 0 or a flag of 1.
std::vector<KeyRow> keyTable() {
    // The lambdas that use it run after this function has returned, so they capture it by value.
    const std::string area = "Odat dat";
    // Some rows need a second look. The listMake and thuhoach keys end in a slot number, so maysua
    // 2 writes maysua20, its first slot. setDayGame takes the day first but stores it under month
    // and year: 17, 3, 2025 puts 17 in daygame32025. One saveObjLuoi call fills the name, id and
    // rotation keys, which have a row each. landau is the reversed flag: absent answers true and a
    // stored 1 answers false.
    return {
        {"level", Kind::Int, [](Prefs& p) { p.setLevel(7); }, 7,
         [](const Prefs& p) { return Value(p.getLevel()); }, 0, Rule::Value},
        {"huongdan", Kind::Int, [](Prefs& p) { p.setHuongdan(7); }, 7, nullptr, 0, Rule::Unread},
        {"buochuongdan", Kind::Int, [](Prefs& p) { p.setBuocHuongdan(7); }, 7,
         [](const Prefs& p) { return Value(p.getBuocHuongdan()); }, 0, Rule::Value},
        {"thoathuongdan", Kind::Int, [](Prefs& p) { p.setThoatHD(7); }, 7,
         [](const Prefs& p) { return Value(p.getThoatHD()); }, false, Rule::Positive},
        {"chat", Kind::Int, [](Prefs& p) { p.setChat(7); }, 7,
         [](const Prefs& p) { return Value(p.getChat()); }, 0, Rule::Value},
        {"volumemusic", Kind::Float, [](Prefs& p) { p.setVolume("music", 0.25f); }, 0.25f,
         [](const Prefs& p) { return Value(p.getVolume("music")); }, 0.0f, Rule::Value},
        {"volumesound", Kind::Float, [](Prefs& p) { p.setVolume("sound", 0.75f); }, 0.75f,
         [](const Prefs& p) { return Value(p.getVolume("sound")); }, 0.0f, Rule::Value},
        {"tuoinuocOdat dat4", Kind::Int, [=](Prefs& p) { p.setTuoinuocCayll(area, 4, 7); }, 7,
         [=](const Prefs& p) { return Value(p.getTuoinuocCayll(area, 4)); }, false, Rule::Positive},
        {"caylllonOdat dat4", Kind::Int, [=](Prefs& p) { p.setCayllLon(area, 4, 7); }, 7,
         [=](const Prefs& p) { return Value(p.getCayllLon(area, 4)); }, false, Rule::Positive},
        {"timecayllheoOdat dat4", Kind::Int, [=](Prefs& p) { p.setTimeStartHeo(area, 4, 7); }, 7,
         [=](const Prefs& p) { return Value(p.getTimeStartHeo(area, 4)); }, 0, Rule::Value},
        {"cayheoOdat dat4", Kind::Int, [=](Prefs& p) { p.setCayheo(area, 4, 7); }, 7,
         [=](const Prefs& p) { return Value(p.getCayheo(area, 4)); }, false, Rule::Positive},
        {"timeStartConvat123", Kind::Int, [](Prefs& p) { p.setTimeStartConvat(12, 3, 7); }, 7,
         [](const Prefs& p) { return Value(p.getTimeStartConvat(12, 3)); }, 0, Rule::Value},
        {"choan123", Kind::Int, [](Prefs& p) { p.setChoAn(12, 3, 1); }, 1,
         [](const Prefs& p) { return Value(p.getChoan(12, 3)); }, 0, Rule::Value},
        {"nhanhamay2", Kind::Int, [](Prefs& p) { p.addIdNha("nhamay2"); }, 1,
         [](const Prefs& p) { return Value(p.getIdNha("nhamay2")); }, 0, Rule::Value},
        {"nhamayluoi15", Kind::Int, [](Prefs& p) { p.saveIdNhamayLuoi(15, 7); }, 7,
         [](const Prefs& p) { return Value(p.getIdNhamayLuoi(15)); }, 0, Rule::Value},
        {"themosxmaysua21", Kind::Int, [](Prefs& p) { p.themOsx("maysua", 2, 1, 1); }, 1,
         [](const Prefs& p) { return Value(p.getOsx("maysua", 2, 1)); }, 0, Rule::Value},
        {"timestartspmaysua2", Kind::Int, [](Prefs& p) { p.setTimeStartSanpham("maysua", 2, 7); },
         7, [](const Prefs& p) { return Value(p.getTimeStartSP("maysua", 2)); }, 0, Rule::Value},
        {"listMakemaysua20", Kind::Int, [](Prefs& p) { p.addListVp("maysua", 2, 7); }, 7, nullptr,
         0, Rule::Unread},
        {"thuhoachmaysua20", Kind::Int, [](Prefs& p) { p.setThuhoach("maysua", 2, 7); }, 7, nullptr,
         0, Rule::Unread},
        {"luoisinhvat15", Kind::Int, [](Prefs& p) { p.setObjLuoi(15, 1); }, 1,
         [](const Prefs& p) { return Value(p.getObjLuoi(15)); }, 0, Rule::Value},
        {"luoinameobj15", Kind::String, [](Prefs& p) { p.saveObjLuoi("nhamay", 2, -1.0f, 15); },
         std::string("nhamay"), [](const Prefs& p) { return Value(p.getTagObjLuoi(15)); },
         std::string(), Rule::Value},
        {"luoiidobj15", Kind::Int, [](Prefs& p) { p.saveObjLuoi("nhamay", 2, -1.0f, 15); }, 2,
         [](const Prefs& p) { return Value(p.getIdObjLuoi(15)); }, 0, Rule::Value},
        {"luoirotationobj15", Kind::Float, [](Prefs& p) { p.saveObjLuoi("nhamay", 2, -1.0f, 15); },
         -1.0f, [](const Prefs& p) { return Value(p.getRotationLuoi(15)); }, 0.0f, Rule::Value},
        {"buildingnhamay2", Kind::Int, [](Prefs& p) { p.setBuildingObj("nhamay", 2, 1); }, 1,
         [](const Prefs& p) { return Value(p.getBuildingObj("nhamay", 2)); }, false,
         Rule::Positive},
        {"nhamay2", Kind::Int, [](Prefs& p) { p.setLevelUnlockObj("nhamay", 2, 7); }, 7,
         [](const Prefs& p) { return Value(p.getLevelUnlockObj("nhamay", 2)); }, 0, Rule::Value},
        {"landauchuongga", Kind::Int, [](Prefs& p) { p.landauxaychuong("chuongga", 1); }, 1,
         [](const Prefs& p) { return Value(p.getLandauxaychuong("chuongga")); }, true,
         Rule::EqualsZero},
        {"pets3", Kind::Int, [](Prefs& p) { p.setBuyPets(3); }, 1,
         [](const Prefs& p) { return Value(p.getBuyPets(3)); }, false, Rule::EqualsOne},
        {"pets", Kind::Int, [](Prefs& p) { p.setPetsShow(7); }, 7,
         [](const Prefs& p) { return Value(p.getPetsShow()); }, false, Rule::Positive},
        {"petsmap", Kind::Int, [](Prefs& p) { p.setPets(7); }, 7,
         [](const Prefs& p) { return Value(p.getPets()); }, 0, Rule::Value},
        {"timestartpets3", Kind::Int, [](Prefs& p) { p.setTimeStartPets(3, 7); }, 7,
         [](const Prefs& p) { return Value(p.getTimeStarPets(3)); }, 0, Rule::Value},
        {"ttpets3", Kind::String, [](Prefs& p) { p.setTTPets(3, "phattrien"); },
         std::string("phattrien"), [](const Prefs& p) { return Value(p.getTTPets(3)); },
         std::string("null"), Rule::Value},
        {"gieng15", Kind::Int, [](Prefs& p) { p.setTimeStarGieng(15, 7); }, 7,
         [](const Prefs& p) { return Value(p.getTimeStarGieng(15)); }, 0, Rule::Value},
        {"daygame32025", Kind::Int, [](Prefs& p) { p.setDayGame(17, 3, 2025); }, 17,
         [](const Prefs& p) { return Value(p.getDayGame(3, 2025)); }, 0, Rule::Value},
        {"ngaydanhan4", Kind::Int, [](Prefs& p) { p.setDayDaNhan(4, 1); }, 1,
         [](const Prefs& p) { return Value(p.checkDayDaNhan(4)); }, false, Rule::Positive},
        {"daythuongngay", Kind::Int, [](Prefs& p) { p.setDayNextThuongngay(5); }, 5,
         [](const Prefs& p) { return Value(p.getDayNextThuongngay()); }, 0, Rule::Value},
        {"chonhankhicau", Kind::Int, [](Prefs& p) { p.setChonhanKC(1); }, 1,
         [](const Prefs& p) { return Value(p.getChonhanKC()); }, false, Rule::Positive},
        {"timestartKhicau", Kind::Int, [](Prefs& p) { p.setTimeStartKhicau(7); }, 7,
         [](const Prefs& p) { return Value(p.getTimeStarKhicau()); }, 0, Rule::Value},
        {"xoarac25", Kind::Int, [](Prefs& p) { p.xoarac(2, 5); }, 1,
         [](const Prefs& p) { return Value(p.getXoarac(2, 5)); }, false, Rule::Positive},
        {"lockmap3", Kind::Int, [](Prefs& p) { p.setLockmap(3); }, 1,
         [](const Prefs& p) { return Value(p.getLockmap(3)); }, false, Rule::EqualsOne},
        {"ngaynhanthuong", Kind::Int, [](Prefs& p) { p.setDayNhanThuong(20260315); }, 20260315,
         [](const Prefs& p) { return Value(p.getDayNhanThuong()); }, 0, Rule::Value},
        {"ngaykiemtrathuong", Kind::Int, [](Prefs& p) { p.setDayKiemTraThuong(20260315); },
         20260315, [](const Prefs& p) { return Value(p.getDayKiemTraThuong()); }, 0, Rule::Value},
        {"levelunlockgieng3", Kind::Int, [](Prefs& p) { p.setLevelUnlockObj("gieng", 3, 7); }, 7,
         [](const Prefs& p) { return Value(p.getLevelUnlockObj("gieng", 3)); }, 0, Rule::Value},
    };
}

// The yes/no answer a rule gives for a stored int. For 2 only Positive is true, for 0 only
// EqualsZero, and for -1 none of the three.
bool ruleAnswer(Rule rule, int stored) {
    switch (rule) {
        case Rule::Positive:
            return stored > 0;
        case Rule::EqualsOne:
            return stored == 1;
        case Rule::EqualsZero:
            return stored == 0;
        // Value and Unread have no yes/no answer; the test does not ask for one.
        default:
            return false;
    }
}

using KeyTableTest = FarmFixture;

// Takes each row from an empty store through the absent key and the setter's write, then, for
// yes/no getters, through ints placed directly under the key.
TEST_F(KeyTableTest, EveryKeyHasItsTextTypeDefaultAndGetterRule) {
    for (const KeyRow& row : keyTable()) {
        SCOPED_TRACE(row.key);
        // Rows can write each other's keys, so each starts from an empty store. Otherwise the
        // luoiidobj15 row would find the 2 that the luoinameobj15 row left there and fail its
        // absent check.
        eng::prefs().deleteAll();

        if (row.read) {
            EXPECT_EQ(row.read(*prefs), row.absent) << "absent key";
        }

        row.write(*prefs);
        // Looks for the literal key text, so a setter and getter that agree on some other spelling
        // still fail.
        EXPECT_TRUE(eng::prefs().hasKey(row.key));
        EXPECT_EQ(storedValue(row.key, row.kind), row.stored) << "stored under its key and type";

        // Rows without a getter stop after the check of the stored value.
        if (row.rule == Rule::Value && row.read) {
            EXPECT_EQ(row.read(*prefs), row.stored);
        }
        if (row.rule == Rule::Positive || row.rule == Rule::EqualsOne ||
            row.rule == Rule::EqualsZero) {
            // These values tell the rules apart: 2 separates Positive from EqualsOne, and -1
            // separates EqualsZero from a plain "not positive". They are written past the setter
            // because some setters, such as setBuyPets, take no value.
            for (int stored : {-1, 0, 1, 2}) {
                eng::prefs().setInt(row.key, stored);
                EXPECT_EQ(row.read(*prefs), Value(ruleAnswer(row.rule, stored))) << stored;
            }
        }
    }
}

// Translates the store's own type names to this file's Kind, so a row and a table entry can be
// compared. A new StoredType needs a case here; without one it would count as Int.
Kind kindOf(StoredType type) {
    switch (type) {
        case StoredType::Int:
            return Kind::Int;
        case StoredType::Float:
            return Kind::Float;
        case StoredType::String:
            return Kind::String;
    }
    return Kind::Int;
}

// The store's key table and the rows above describe the same keys: an entry added to the table
// needs its row here.
TEST_F(KeyTableTest, EveryEntryOfTheStoresKeyTableHasARow) {
    const std::vector<KeyRow> rows = keyTable();
    // The table holds prefixes and the rows hold full keys, so a row answers for an entry when its
    // key begins with the prefix and its kind agrees. Row choan123 would answer for a prefix choan
    // stored as Int.
    for (const store_keys::Entry& entry : store_keys::kAll) {
        SCOPED_TRACE(entry.prefix);
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const KeyRow& row) {
            return row.key.starts_with(entry.prefix) && row.kind == kindOf(entry.type);
        }));
    }
}

TEST_F(KeyTableTest, ArgumentsRunTogetherWithoutSeparator) {
    // 1 with 23 and 12 with 3 both make choan123, so the value set for one pair is read back for
    // the other. The test pins this because saved games depend on the key text.
    prefs->setChoAn(1, 23, 1);
    EXPECT_EQ(prefs->getChoan(12, 3), 1);
    prefs->setTimeStartConvat(-4, 5, 9);
    // A minus sign goes into the key as it is: -4 and 5 give -45.
    EXPECT_EQ(eng::prefs().getInt("timeStartConvat-45"), 9);
}

TEST_F(KeyTableTest, LevelUpStopsAtTheCap) {
    // 49 still rises to 50; 50 stays, and a level already above the cap, 73, comes back to 50 and
    // does not go on to 74.
    const struct { int before, after; } cases[] = {{0, 1}, {49, 50}, {50, 50}, {73, 50}};
    for (const auto& c : cases) {
        prefs->setLevel(c.before);
        prefs->levelUp();
        EXPECT_EQ(prefs->getLevel(), c.after) << c.before;
    }
}

TEST_F(KeyTableTest, AStoredLevelOutOfRangeIsReadAsTheNearestWithOneLogLine) {
    eng::LogCapture log;
    // 1 is the nearest level for -3, yet a stored 0 stays 0, the same answer an absent key gives.
    // 50 is the last level that passes unchanged.
    const struct { int stored, read; } cases[] = {{-3, 1}, {51, 50}, {900, 50}, {0, 0}, {50, 50}};
    for (const auto& c : cases) {
        eng::prefs().setInt("level", c.stored);
        EXPECT_EQ(prefs->getLevel(), c.read) << c.stored;
        // The second read has to repeat the answer without logging again.
        EXPECT_EQ(prefs->getLevel(), c.read) << c.stored;
    }
    // The three are -3, 51 and 900; index 1 below is therefore the line for 51.
    ASSERT_EQ(log.lines().size(), 3u);  // one per value out of range, however often it is read
    EXPECT_EQ(log.lines()[1].text, "level 51 in the save store is outside 1 to 50; read as 50");
}

TEST_F(KeyTableTest, TutorialStaysOff) {
    prefs->setHuongdan(1);
    // The setter does store its value under huongdan, as the key's row shows, but this check does
    // not follow it.
    EXPECT_FALSE(prefs->checkHuongdan());
}

// addIdNha takes no number: it adds one to the count under the name, so two calls give 2.
TEST_F(KeyTableTest, IdNhaCountsUp) {
    prefs->addIdNha("nhamay2");
    prefs->addIdNha("nhamay2");
    EXPECT_EQ(prefs->getIdNha("nhamay2"), 2);
}

TEST_F(KeyTableTest, RemovingAPlacedObjectKeepsItsFacing) {
    prefs->saveObjLuoi("nhamay", 2, -1.0f, 15);
    // Clears the cell's flag, tag and id but not its rotation, so the facing saved for cell 15 can
    // still be read afterwards.
    prefs->removeObjLuoi(15);
    EXPECT_EQ(prefs->getObjLuoi(15), 0);
    EXPECT_EQ(prefs->getTagObjLuoi(15), "");
    EXPECT_EQ(prefs->getIdObjLuoi(15), 0);
    EXPECT_FLOAT_EQ(prefs->getRotationLuoi(15), -1.0f);
}

TEST_F(KeyTableTest, WellTimerAndWellLevelKeepApart) {
    // The well on grid cell 0 and the level of well catalogue entry 0 share a key form.
    prefs->setTimeStarGieng(0, 31000000);
    // Tag followed by id, the form used for nhamay2, would give gieng0 and overwrite the timer
    // with 12. Levels of gieng go under levelunlockgieng instead, as the table's last row shows.
    prefs->setLevelUnlockObj("gieng", 0, 12);
    EXPECT_EQ(prefs->getTimeStarGieng(0), 31000000);
    EXPECT_EQ(prefs->getLevelUnlockObj("gieng", 0), 12);
    EXPECT_EQ(eng::prefs().getInt("gieng0", 0), 31000000);
}

TEST_F(KeyTableTest, DailyRewardCycleRestartsAfterTheSeventhDay) {
    // Days run from 0 to 6, so all seven are marked as received.
    for (int day = 0; day <= 6; ++day) prefs->setDayDaNhan(day, 1);
    // A next day inside the cycle is stored as given and leaves the marks alone.
    prefs->setDayNextThuongngay(3);
    EXPECT_EQ(prefs->getDayNextThuongngay(), 3);
    EXPECT_TRUE(prefs->checkDayDaNhan(0));

    // 7 is one past the last day: it is stored as 0 and all seven marks are cleared, so the new
    // cycle can be collected again.
    prefs->setDayNextThuongngay(7);
    EXPECT_EQ(prefs->getDayNextThuongngay(), 0);
    for (int day = 0; day <= 6; ++day) EXPECT_FALSE(prefs->checkDayDaNhan(day)) << day;
}

TEST_F(KeyTableTest, PetStartTimeIsLogged) {
    eng::LogCapture log;
    prefs->setTimeStartPets(3, 100);
    ASSERT_EQ(log.lines().size(), 1u);
    // The line carries the pet's id, 3, joined to the method name; the time 100 is not in it.
    EXPECT_EQ(log.lines()[0].text, "setTimeStartPets3");
}

}  // namespace
