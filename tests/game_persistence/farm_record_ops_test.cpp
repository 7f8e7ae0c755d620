/*
 * Exercises the save store's farm-record methods, which work on the LoDatData held by the account
 * client. The cases call prefs and then inspect api->data, or change api->data directly and ask
 * prefs again. The clock is fixed before each case, so start times can be compared exactly, and
 * the base fixture gives the system clock back afterwards. The last case removes the client to
 * check what the methods do without a record.
 */
#include "engine/services/log.h"
#include "farm_fixture.h"

namespace {

struct FarmRecordOpsTest : FarmFixture {
    FarmRecordOpsTest() { eng::LocalClock::setFixed({2025, 3, 15, 10, 20, 30}); }
    // The time the fixed clock gives: a month counts as 30 days (2592000 s) and the year is left
    // out, so 15 March 10:20:30 is 9109230.
    const int now = 3 * 2592000 + 15 * 86400 + 10 * 3600 + 20 * 60 + 30;
};

TEST_F(FarmRecordOpsTest, FirstRunIsAnsweredOnceTheRecordIsMarked) {
    eng::LogCapture log;
    // The answer is the opposite of the record's isFirst, and each call logs what it answered,
    // hence the two lines below.
    EXPECT_TRUE(prefs->getFirstApp());
    prefs->setFirstApp();
    prefs->SaveLoDatFirst(6, 0);
    EXPECT_FALSE(prefs->getFirstApp());
    EXPECT_TRUE(api->data.isFirst);
    EXPECT_EQ(api->data.slodat, 6);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "true");
    EXPECT_EQ(log.lines()[1].text, "false");
}

TEST_F(FarmRecordOpsTest, SaveLoDatFirstAddsCountsAndEmptiesBothLists) {
    api->data.slodat = 2;
    api->data.slodatkhoa = 1;
    prefs->SaveCayOdat(1, 2, 3);
    prefs->setValueGa(15, 4);
    // Counts are added to what is there, 2 + 6 = 8 and 1 + 0 = 1, while the crops and pens saved
    // above are dropped.
    prefs->SaveLoDatFirst(6, 0);
    EXPECT_EQ(api->data.slodat, 8);
    EXPECT_EQ(api->data.slodatkhoa, 1);
    EXPECT_TRUE(api->data.cayOdatList.empty());
    EXPECT_TRUE(api->data.chuongGaList.empty());

    prefs->AddLoDat(1, 1);
    EXPECT_EQ(api->data.slodat, 9);
    EXPECT_EQ(api->data.slodatkhoa, 2);
}

TEST_F(FarmRecordOpsTest, CropsOnePerPlot) {
    prefs->SaveCayOdat(4, 7, 100);
    // A second crop on plot 4 replaces the first with its start time; it does not add an entry.
    prefs->SaveCayOdat(4, 8, 200);
    ASSERT_EQ(api->data.cayOdatList.size(), 1u);
    EXPECT_TRUE(prefs->CheckCayTrenOdat(4));
    EXPECT_EQ(prefs->GetIdCay(4), 8);
    EXPECT_EQ(prefs->GetTimeStartCay(4), 200);

    prefs->SaveCayOdat(5, 0, 300);  // crop id 0 reads like no crop; CheckCayTrenOdat tells
    EXPECT_EQ(prefs->GetIdCay(5), 0);
    EXPECT_EQ(prefs->GetIdCay(6), 0);
    EXPECT_TRUE(prefs->CheckCayTrenOdat(5));
    EXPECT_FALSE(prefs->CheckCayTrenOdat(6));

    prefs->RemoveCayOdat(4);
    // Plot 6 has no crop, so this removal must leave the list as it is.
    prefs->RemoveCayOdat(6);
    EXPECT_FALSE(prefs->CheckCayTrenOdat(4));
    EXPECT_EQ(prefs->GetTimeStartCay(4), 0);
    EXPECT_EQ(api->data.cayOdatList, (std::vector<CayOdat>{{5, 0, 300}}));
}

TEST_F(FarmRecordOpsTest, PensAreCreatedOnFirstUseWithTheirLogLines) {
    eng::LogCapture log;
    // Asking for a pen that does not exist answers 0 and must not create it; the next call then
    // starts pen 15 at now, not at 0.
    EXPECT_EQ(prefs->getTimeChuongGa(15), 0);
    prefs->setValueGa(15, 3);
    prefs->SetTimeStartSanXuatOfChuongGa(16);
    EXPECT_EQ(api->data.chuongGaList, (std::vector<ChuongGaData>{{15, 3, now}, {16, 0, now}}));

    // Moves the clock so that a start time kept from before differs from one set again.
    eng::LocalClock::advanceFixed(60);
    prefs->setValueGa(15, 5);                  // keeps its start
    prefs->SetTimeStartSanXuatOfChuongGa(16);  // keeps its chickens
    EXPECT_EQ(prefs->getValueGa(15), 5);
    EXPECT_EQ(prefs->getTimeChuongGa(15), now);
    EXPECT_EQ(prefs->getValueGa(16), 0);
    EXPECT_EQ(prefs->getTimeChuongGa(16), now + 60);

    std::vector<std::string> texts;
    for (const auto& line : log.lines()) texts.push_back(line.text);
    // None of the three lines holds now + 60: setting pen 16's start again does not log the new
    // time.
    EXPECT_EQ(texts, (std::vector<std::string>{"ga timeclock get: null",
                                               "ga timeclock start save: " + std::to_string(now),
                                               "ga timeclock start: " + std::to_string(now)}));
}

TEST_F(FarmRecordOpsTest, LandTypeAndLevel) {
    // The first argument does not select anything: the type is set with 99 and read back with 0.
    prefs->setTypeLand(99, 2);
    prefs->setLevelCurrentLand(3);
    EXPECT_EQ(prefs->getTypeLand(0), 2);
    EXPECT_EQ(prefs->getLevelCurrentLand(), 3);
}

TEST_F(FarmRecordOpsTest, EveryCallSeesAReplacedRecord) {
    prefs->SaveCayOdat(4, 7, 100);
    // Swaps the whole record behind the store's back, so an answer kept from the earlier call
    // would be caught.
    api->data = LoDatData{};
    EXPECT_FALSE(prefs->CheckCayTrenOdat(4));
}

TEST_F(FarmRecordOpsTest, WithoutAnAccountClientReadersAnswerZeroAndWritersDoNothing) {
    world.destroy(&api->gameObject());
    // The step completes the removal, after which instance() gives null.
    world.step(0.016f);
    ASSERT_EQ(GetAPI::instance(world), nullptr);
    eng::LogCapture log;
    prefs->setFirstApp();
    prefs->SaveLoDatFirst(6, 0);
    prefs->SaveCayOdat(1, 2, 3);
    prefs->setValueGa(15, 3);
    prefs->SetTimeStartSanXuatOfChuongGa(15);
    // False here comes from the missing client; with a client and an unmarked record the answer is
    // true.
    EXPECT_FALSE(prefs->getFirstApp());
    EXPECT_FALSE(prefs->CheckCayTrenOdat(1));
    EXPECT_EQ(prefs->getValueGa(15), 0);
    EXPECT_EQ(prefs->getTimeChuongGa(15), 0);
    EXPECT_EQ(prefs->getTypeLand(0), 0);
    EXPECT_EQ(prefs->getLevelCurrentLand(), 0);
}

}  // namespace
