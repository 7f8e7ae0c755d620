// Plays the well and the gift balloon across two runs of the game executable on one data
// directory: in the first the balloon that was due flies in and parks with its gift while the
// well fills; the second finds the balloon parked again, takes its gift and collects the well.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/kv_store.h"
#include "game/persistence/player_prefs_controller.h"
#include "harness/temp_dir.h"
#include "tests/support/app_services.h"

namespace {

// 2026-03-15 10:00:00 on the game clock (30-day months, no year).
constexpr int kStart = 3 * 2592000 + 15 * 86400 + 10 * 3600;
constexpr int kWellSquare = 4, kWell = 13;
constexpr int kWellSeconds = 300;  // the watering can's time
constexpr int kBalloonDelay = 600;

struct StoreOf {
    test_support::StoreOnFile file;
    PlayerPrefsController prefs;
    explicit StoreOf(const std::filesystem::path& data) : file(data / "prefs.sqlite") {}
};

int play(const std::filesystem::path& dir, const char* script, int frames, const char* clock,
         const char* shot) {
    const std::string command =
        std::string("\"") + VELMORA_APP_EXE + "\" --headless --scene GamePlay --frames " +
        std::to_string(frames) + " --clock \"" + clock + "\" --data-dir \"" +
        (dir / "data").string() + "\" --script \"" + PLAY_DIR + "/" + script +
        "\" --screenshot \"" + (dir / shot).string() + "\"";
    return std::system(command.c_str());
}

TEST(WellAndBalloonPlay, TheParkedBalloonAndTheFullWellAreCollectedInALaterRun) {
    const std::filesystem::path dir = harness::makeTempDir("velmora-well-play");
    ASSERT_FALSE(dir.empty());
    std::filesystem::create_directories(dir / "data");
    {
        StoreOf store(dir / "data");
        store.prefs.setLevel(1);
        store.prefs.saveObjLuoi("gieng", kWell, 1, kWellSquare);
        store.prefs.setTimeStarGieng(kWellSquare, kStart - kWellSeconds + 5);  // full in 5 s
        store.prefs.setTimeStartKhicau(kStart - kBalloonDelay + 1);            // due in 1 s
    }

    ASSERT_EQ(play(dir, "balloon_parks.script", 900, "2026-03-15 10:00:00", "parked.png"), 0);
    {
        StoreOf store(dir / "data");
        EXPECT_TRUE(store.prefs.getChonhanKC());
        EXPECT_EQ(store.prefs.getTimeStarKhicau(), kStart + 1);
        EXPECT_EQ(store.prefs.getTimeStarGieng(kWellSquare), kStart - kWellSeconds + 5);
    }

    ASSERT_EQ(play(dir, "collect.script", 420, "2026-03-15 10:00:15", "collected.png"), 0);
    StoreOf store(dir / "data");
    EXPECT_FALSE(store.prefs.getChonhanKC());
    EXPECT_EQ(store.prefs.getTimeStarKhicau(), kStart + 1);  // no new balloon yet
    // Collected about 4.5 s into the run; it fills again from 1.5 s later.
    const int refilled = store.prefs.getTimeStarGieng(kWellSquare);
    EXPECT_GE(refilled, kStart + 15 + 5);
    EXPECT_LE(refilled, kStart + 15 + 7);
}

}  // namespace
