// Plots recompute their crop from the farm record when they are created.
#include "engine/render/sprite_renderer.h"
#include "tests/game_land/land_fixture.h"

namespace land_test {
namespace {

// Writes a crop into the farm record with a chosen planting time, then builds the farm and checks
// what the new plot made of it. The record and the watering flag have to be in place before
// buildFarm(), because a plot reads them as it is created. The seconds left are the growing time
// plus the offset: 30 - 10 gives 20.
struct RestoreCase {
    const char* what;
    int startOffset;  // planting time relative to now; the crop grows for 30 s
    bool savedZero;   // an instant finish saved a start of 0
    const char* state;
    int timeClock;
};
void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.what;
}

class Restore : public LandFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(Restore, RecomputesTheRemainingTime) {
    const RestoreCase& c = GetParam();
    const int now = Until::timeNow();
    saveCrop(0, 1, c.savedZero ? 0 : now + c.startOffset);
    buildFarm();
    frame();
    OdatControll* p = plot(0);
    EXPECT_EQ(p->idCay, 1);
    EXPECT_EQ(p->ttodat, c.state);
    // With a saved start of 0 the case's timeClock is only a filler. The crop, the state and the
    // picture are still compared.
    if (!c.savedZero) {
        EXPECT_EQ(p->timeClock, c.timeClock);
    }
    const Caytrong& gd = item(1).caytrong;
    // Ten of thirty seconds in, the crop still shows its first stage, gd1. A ripe one shows gd4.
    EXPECT_EQ(p->anhCay->sprite().name,
              std::string(c.state) == "thuhoach" ? gd.gd4.name : gd.gd1.name);
}

// An overdue crop keeps its negative rest, 30 - 1000 = -970. A start 500 s in the future would
// leave 530 s to wait, but the plot takes it as ripe with 0 left.
INSTANTIATE_TEST_SUITE_P(
    AfterTheGameWasClosed, Restore,
    ::testing::Values(RestoreCase{"still growing", -10, false, "caypt", 20},
                      RestoreCase{"ripe at once", -30, false, "thuhoach", 0},
                      RestoreCase{"overdue", -1000, false, "thuhoach", -970},
                      RestoreCase{"clock moved back", 500, false, "thuhoach", 0},
                      RestoreCase{"finished at once before", 0, true, "thuhoach", 0}),
    [](const auto& info) {
        // Test names may not contain spaces, so "still growing" becomes "still_growing".
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(LandFixture, RestoredRipeOrdinaryCropEndsCreationUnclickable) {
    saveCrop(0, 1, Until::timeNow() - 100);
    saveCrop(102, 14, Until::timeNow() - 100000);
    buildFarm();
    frame();
    EXPECT_EQ(plot(0)->ttodat, "thuhoach");
    EXPECT_FALSE(plot(0)->boxClick->enabled());  // disabled after the restore enabled it
    EXPECT_EQ(plot(102)->ttodat, "thuhoach");
    EXPECT_TRUE(plot(102)->boxClick->enabled());
}

TEST_F(LandFixture, TreeNeedingWaterRestoresWithoutGrowing) {
    saveCrop(102, 14, Until::timeNow() - 10);
    // The flag is stored per plot, under the kind's name and the id, and it decides the state: the
    // tree comes back as "tuoinuoc" instead of "caypt".
    prefs->setTuoinuocCayll("Odat dat 2", 102, 1);
    buildFarm();
    frame();
    EXPECT_EQ(plot(102)->ttodat, "tuoinuoc");
    EXPECT_EQ(plot(102)->anhCay->sprite().name, item(14).caytrong.gd1.name);
}

}  // namespace
}  // namespace land_test
