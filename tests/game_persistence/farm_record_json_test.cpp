/*
 * Checks the JSON text of a LoDatData record in both directions: writeLoDatData has to give one
 * exact string, and readLoDatData has to bring the record back from a bare or a quoted body.
 * Further cases read hand-written JSON with missing, extra or wrongly typed members, and bodies
 * that replaceLoDatData must refuse without touching its target. sampleRecord builds a new full
 * record at each call, so one case can change its copy without disturbing another.
 */
#include "game/persistence/farm_record_json.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/log.h"

namespace {

constexpr const char* kFreshJson =
    R"({"isFirst":false,"nameLoDat":"","slodat":0,"slodatkhoa":0,"cayOdatList":[],)"
    R"("chuongGaList":[],"typeLand":0,"levelCurrentLand":0})";
constexpr const char* kFirstRunJson =
    R"({"isFirst":true,"nameLoDat":"","slodat":6,"slodatkhoa":0,"cayOdatList":[],)"
    R"("chuongGaList":[],"typeLand":0,"levelCurrentLand":0})";

LoDatData sampleRecord() {
    LoDatData r;
    r.isFirst = true;
    r.nameLoDat = "Odat dat";
    r.slodat = 8;
    r.slodatkhoa = 2;
    // Entries are plot id, crop id, start time. Crop id 0 and the negative start are real values
    // here and must come back like the others.
    r.cayOdatList = {{3, 5, 7776000}, {4, 0, -12}};
    r.chuongGaList = {{15, 2, 8000000}};
    r.typeLand = 1;
    r.levelCurrentLand = 2;
    return r;
}

TEST(FarmRecordJson, FreshRecord) {
    EXPECT_EQ(writeLoDatData(LoDatData{}), kFreshJson);
}

TEST(FarmRecordJson, RecordAfterFirstRun) {
    LoDatData r;
    r.isFirst = true;
    r.slodat = 6;
    EXPECT_EQ(writeLoDatData(r), kFirstRunJson);
}

TEST(FarmRecordJson, EntriesKeepTheirFieldOrder) {
    EXPECT_EQ(writeLoDatData(sampleRecord()),
              R"({"isFirst":true,"nameLoDat":"Odat dat","slodat":8,"slodatkhoa":2,)"
              R"("cayOdatList":[{"idOdat":3,"idCay":5,"timeStart":7776000},)"
              R"({"idOdat":4,"idCay":0,"timeStart":-12}],)"
              R"("chuongGaList":[{"idChuong":15,"soGa":2,"timeStart":8000000}],)"
              R"("typeLand":1,"levelCurrentLand":2})");
}

TEST(FarmRecordJson, ReadsItsOwnText) {
    EXPECT_EQ(readLoDatData(writeLoDatData(sampleRecord())), sampleRecord());
    // Names the writer escapes: a quote, a backslash, both together, a control character.
    for (const char* name : {R"(Trại "Bình Minh")", R"(C:\farm)", R"(a\"b)", "tab\there"}) {
        LoDatData record = sampleRecord();
        record.nameLoDat = name;
        EXPECT_EQ(readLoDatData(writeLoDatData(record)), record) << name;
    }
}

TEST(FarmRecordJson, QuotedAndBareBodiesGiveTheSameRecord) {
    const std::string bare = writeLoDatData(sampleRecord());
    std::string quoted = "\"";
    // Only quotes need a backslash, because the sample's text holds no backslash of its own:
    // {"isFirst" becomes {\"isFirst\".
    for (char c : bare) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    ASSERT_NE(quoted, bare);
    EXPECT_EQ(readLoDatData(quoted), sampleRecord());
    EXPECT_EQ(readLoDatData(bare), sampleRecord());
}

TEST(FarmRecordJson, MissingMembersAndListsTakeTheEmptyRecordValues) {
    // A list given as null counts the same as chuongGaList being absent: both leave it empty.
    const auto r = readLoDatData(R"({"slodat":6,"chuongGaList":null})");
    ASSERT_TRUE(r);
    LoDatData expected;
    expected.slodat = 6;
    EXPECT_EQ(*r, expected);
}

TEST(FarmRecordJson, UnknownMembersAndOrderDoNotMatter) {
    const auto r = readLoDatData(
        R"({"levelCurrentLand":3,"extra":{"a":[1]},"cayOdatList":[{"idCay":2,"idOdat":9,"x":1}],)"
        R"("isFirst":true})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isFirst);
    EXPECT_EQ(r->levelCurrentLand, 3);
    // Members are matched by name: idCay comes first in the text but lands second, and the absent
    // timeStart reads as 0.
    EXPECT_EQ(r->cayOdatList, (std::vector<CayOdat>{{9, 2, 0}}));
}

TEST(FarmRecordJson, WrongTypesAreTolerated) {
    // No conversion between kinds: 1 is not a bool and "6" is not a number, so both give the
    // default. 2.9 is cut to 2, while 9999999999 does not fit a 32-bit int and gives 0. Inside a
    // list the bare 3 is skipped and the object after it kept.
    const auto r = readLoDatData(
        R"({"isFirst":1,"nameLoDat":null,"slodat":"6","slodatkhoa":2.9,"typeLand":9999999999,)"
        R"("cayOdatList":[3,{"idOdat":1}],"chuongGaList":{}})");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->isFirst);
    EXPECT_EQ(r->nameLoDat, "");
    EXPECT_EQ(r->slodat, 0);
    EXPECT_EQ(r->slodatkhoa, 2);
    EXPECT_EQ(r->typeLand, 0);
    EXPECT_EQ(r->cayOdatList, (std::vector<CayOdat>{{1, 0, 0}}));
    EXPECT_TRUE(r->chuongGaList.empty());
}

TEST(FarmRecordJson, UnparsableBodyKeepsTheRecordAndLogsAnError) {
    // Valid JSON that is no object, such as [1,2] or null, has to fail just like broken text.
    for (const char* body : {"{\"slodat\":", "not json", "[1,2]", "", "null"}) {
        SCOPED_TRACE(body);
        LoDatData record = sampleRecord();
        // A new capture for each body, so the count of one line below belongs to that body alone.
        eng::LogCapture log;
        EXPECT_FALSE(replaceLoDatData(body, record));
        EXPECT_EQ(record, sampleRecord());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
        // rfind from position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(log.lines()[0].text.rfind("Error: ", 0), 0u);
    }
}

TEST(FarmRecordJson, ReplaceTakesTheWholeRecord) {
    // Starts from a full record, so a field that replacing left behind would show up.
    LoDatData record = sampleRecord();
    EXPECT_TRUE(replaceLoDatData(kFreshJson, record));
    EXPECT_EQ(record, LoDatData{});
}

}  // namespace
