// Growth pictures over the game clock, for an ordinary and a tree plot.
#include "engine/render/sprite_renderer.h"
#include "tests/game_land/land_fixture.h"

namespace land_test {
namespace {

struct StageCase {
    const char* tag;
    int T;
    int C;
    // Changes how a tree plot's time is split: at T = 100 and C = 50 the expected stage is 4 with
    // the flag, while the rows at C = 59 and C = 40 without it expect 3.
    bool grown;
    int stage;
};
// The plot's tag, the crop's full time T and the time left C.
std::string stageName(const StageCase& c) {
    // Becomes part of the GoogleTest name, which may hold only letters, digits and underscores and
    // must differ between cases; a negative T or C would break that through its minus sign.
    return std::string(c.tag) + "_T" + std::to_string(c.T) + "_C" + std::to_string(c.C) +
           (c.grown ? "_grown" : "");
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in StageCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const StageCase& c, std::ostream* os) {
    *os << stageName(c);
}

class StageTable : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageTable, PicksTheStagePicture) {
    const StageCase& c = GetParam();
    EXPECT_EQ(OdatControll::stageOf(c.tag, c.T, c.C, c.grown), c.stage)
        << c.tag << " T=" << c.T << " C=" << c.C;
}

// The rows sit on both sides of each limit, and the limit itself still belongs to the earlier
// stage. An ordinary plot changes by thirds: of 90 s, 60 left is stage 1 and 59 is stage 2. A tree
// plot changes by fifths: of 100 s, 80 left is stage 1 and 79 is stage 2. A grown tree has just
// two stages here, 4 down to half the time and 5 below it.
INSTANTIATE_TEST_SUITE_P(
    OrdinaryAndTree, StageTable,
    ::testing::Values(StageCase{"odat", 90, 90, false, 1}, StageCase{"odat", 90, 60, false, 1},
                      StageCase{"odat", 90, 59, false, 2}, StageCase{"odat2", 90, 30, false, 2},
                      StageCase{"odat", 90, 29, false, 3}, StageCase{"odat", 90, 1, false, 3},
                      StageCase{"odat3", 100, 100, false, 1}, StageCase{"odat3", 100, 80, false, 1},
                      StageCase{"odat3", 100, 79, false, 2}, StageCase{"odat3", 100, 60, false, 2},
                      StageCase{"odat3", 100, 59, false, 3}, StageCase{"odat3", 100, 40, false, 3},
                      StageCase{"odat3", 100, 39, false, 4}, StageCase{"odat3", 100, 20, false, 4},
                      StageCase{"odat3", 100, 19, false, 5}, StageCase{"odat3", 100, 1, false, 5},
                      StageCase{"odat3", 100, 50, true, 4}, StageCase{"odat3", 100, 49, true, 5}),
    [](const auto& info) { return stageName(info.param); });

// A catalogue entry with a chosen growth time, put back afterwards (the catalogue is shared).
struct GrowthFixture : LandFixture {
    std::vector<std::pair<int, int>> saved;
    void setGrowth(int id, int seconds) {
        // Goes through the hub, so buildFarm() has to come first.
        NongSan& n = hub->feedback.dataNongSan->data.at(id);
        saved.emplace_back(id, n.timept);
        n.timept = seconds;
    }
    ~GrowthFixture() override {
        for (auto [id, t] : saved)
            eng::Assets::get<DataNongSan>("dataNongSan")->data.at(id).timept = t;
    }
    const std::string& picture(OdatControll* p) { return p->anhCay->sprite().name; }
    // Lets the clock run from planting and checks the picture at each listed second.
    void expectPictures(OdatControll* p, const std::vector<std::pair<int, std::string>>& table) {
        int at = 0;
        for (const auto& [elapsed, expected] : table) {
            // The table holds seconds since planting while elapse() takes a difference, so rows
            // must be in ascending order: 30 then 31 runs one second. A first row at 0 runs no
            // frame and checks what planting itself left on the plot.
            elapse(elapsed - at);
            at = elapsed;
            EXPECT_EQ(picture(p), expected) << "after " << elapsed << " s";
        }
    }
};

TEST_F(GrowthFixture, OrdinaryPlotShowsFourPicturesOverNinetySeconds) {
    buildFarm();
    setGrowth(1, 90);
    setCoins(100);
    frame();
    OdatControll* p = plot(0);
    p->trongcay(1);
    const Caytrong& gd = item(1).caytrong;
    // Seconds since planting -> expected picture (C = 90 - elapsed).
    const std::vector<std::pair<int, std::string>> table = {
        {0, gd.gd1.name},  {30, gd.gd1.name}, {31, gd.gd2.name}, {60, gd.gd2.name},
        {61, gd.gd3.name}, {89, gd.gd3.name}, {90, gd.gd4.name}};
    // At 30 s there are 60 s left, still stage 1; at 31 s there are 59, stage 2. At 90 s nothing
    // is left and the ripe picture gd4 takes over.
    expectPictures(p, table);
    EXPECT_EQ(p->ttodat, "thuhoach");
}

TEST_F(GrowthFixture, TreePlotShowsSixPicturesOverOneHundredSeconds) {
    buildFarm();
    setGrowth(14, 100);
    setCoins(1000);
    frame();
    OdatControll* p = plot(102);
    p->trongcay(14);
    const Caytrong& gd = item(14).caytrong;
    const std::vector<std::pair<int, std::string>> table = {
        {20, gd.gd1.name}, {21, gd.gd2.name}, {41, gd.gd3.name}, {61, gd.gd4.name},
        {81, gd.gd5.name}, {99, gd.gd5.name}, {100, gd.gd6.name}};
    // Twenty seconds in, 80 of 100 are left, the last second of the first fifth; the sixth picture
    // appears only when no time is left.
    expectPictures(p, table);
    EXPECT_EQ(p->ttodat, "thuhoach");
    EXPECT_TRUE(p->boxClick->enabled());
}

}  // namespace
}  // namespace land_test
