// Plays the daily calendar across three runs of the game executable on one data directory: the
// first opens it from the Gifts button and takes day 1's gift; the second, later the same day,
// is refused day 2; the third, the next day, finds the calendar open by itself and is paid day 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/kv_store.h"
#include "game/persistence/player_prefs_controller.h"
#include "harness/temp_dir.h"
#include "tests/support/app_services.h"

namespace {

// The game's store of one data directory, open while this lives.
struct StoreOf {
    test_support::StoreOnFile file;
    PlayerPrefsController prefs;
    explicit StoreOf(const std::filesystem::path& data) : file(data / "prefs.sqlite") {}
};

struct Launch {
    int exitCode;
    std::string log;
};

Launch play(const std::filesystem::path& dir, const char* script, const char* clock,
            const char* name) {
    const std::filesystem::path log = dir / (std::string(name) + ".log");
    const std::string command =
        std::string("\"") + VELMORA_APP_EXE + "\" --headless --scene GamePlay --frames 240" +
        " --lang en --clock \"" + clock + "\" --data-dir \"" + (dir / "data").string() +
        "\" --script \"" + PLAY_DIR + "/" + script + "\" --screenshot \"" +
        (dir / (std::string(name) + ".png")).string() + "\" > \"" + log.string() + "\" 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return {rc, text.str()};
}

TEST(DailyRewardPlay, PaysADayOnceAndTheNextDayItsSuccessor) {
    const std::filesystem::path dir = harness::makeTempDir("velmora-daily-play");
    ASSERT_FALSE(dir.empty());
    std::filesystem::create_directories(dir / "data");

    const Launch first = play(dir, "claim_day_one.script", "2026-03-10 09:00:00", "first");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_NE(first.log.find("daily reward: day 1 paid 100 coins"), std::string::npos) << first.log;
    {
        StoreOf store(dir / "data");
        EXPECT_TRUE(store.prefs.checkDayDaNhan(0));
        EXPECT_EQ(store.prefs.getDayNextThuongngay(), 1);
        EXPECT_EQ(store.prefs.getDayNhanThuong(), 20260310);
    }

    const Launch again = play(dir, "claim_again.script", "2026-03-10 18:30:00", "again");
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(again.log.find("is due"), std::string::npos) << again.log;
    EXPECT_EQ(again.log.find("paid"), std::string::npos) << again.log;
    {
        StoreOf store(dir / "data");
        EXPECT_FALSE(store.prefs.checkDayDaNhan(1));
        EXPECT_EQ(store.prefs.getDayNextThuongngay(), 1);
    }

    const Launch nextDay = play(dir, "claim_again.script", "2026-03-11 08:00:00", "next-day");
    ASSERT_EQ(nextDay.exitCode, 0) << nextDay.log;
    EXPECT_NE(nextDay.log.find("daily reward: day 2 is due"), std::string::npos) << nextDay.log;
    EXPECT_NE(nextDay.log.find("daily reward: day 2 paid 150 coins"), std::string::npos)
        << nextDay.log;
    StoreOf store(dir / "data");
    EXPECT_TRUE(store.prefs.checkDayDaNhan(1));
    EXPECT_EQ(store.prefs.getDayNextThuongngay(), 2);
}

}  // namespace
