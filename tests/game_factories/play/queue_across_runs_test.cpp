// Plays a factory queue across three runs of the game executable on one data directory: the
// first buys two extra slots for a bakery and queues three products; before the second the
// stored start is moved back as if the game had stayed closed for a while, and the second finds
// all three ready, in order; the third collects them, and nothing is left to collect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/kv_store.h"
#include "game/persistence/player_prefs_controller.h"
#include "harness/temp_dir.h"
#include "tests/support/app_services.h"

namespace {

constexpr int kCookie = 29, kBread = 23, kDonut = 40;
// Longer than the three products together (30 + 60 + 150 s).
constexpr int kAwaySeconds = 400;

// The game's store of one data directory, open while this lives.
struct StoreOf {
    test_support::StoreOnFile file;
    PlayerPrefsController prefs;
    explicit StoreOf(const std::filesystem::path& data) : file(data / "prefs.sqlite") {}
};

int play(const std::filesystem::path& dir, const char* script, int frames, const char* shot) {
    const std::string command = std::string("\"") + VELMORA_APP_EXE +
                                "\" --headless --scene GamePlay --coins 5000 --frames " +
                                std::to_string(frames) + " --data-dir \"" +
                                (dir / "data").string() + "\" --script \"" + PLAY_DIR + "/" +
                                script + "\" --screenshot \"" + (dir / shot).string() + "\"";
    return std::system(command.c_str());
}

TEST(FactoryQueuePlay, ProductsFinishedWhileClosedAreCollectedInALaterRun) {
    const std::filesystem::path dir = harness::makeTempDir("velmora-factory-play");
    ASSERT_FALSE(dir.empty());
    std::filesystem::create_directories(dir / "data");
    {
        // A bakery (entry 4 of the shop's buildings) on grid square 2, factory 0.
        StoreOf store(dir / "data");
        store.prefs.saveObjLuoi("lonuong", 4, 1, 2);
        store.prefs.saveIdNhamayLuoi(2, 0);
    }

    ASSERT_EQ(play(dir, "queue_three.script", 780, "queued.png"), 0);
    {
        StoreOf store(dir / "data");
        EXPECT_EQ(store.prefs.getOsx("lonuong", 0, 0), 1);
        EXPECT_EQ(store.prefs.getOsx("lonuong", 0, 1), 1);
        EXPECT_EQ(store.prefs.getOsx("lonuong", 0, 2), 0);
        ASSERT_EQ(store.prefs.getListMake("lonuong", 0),
                  (std::vector<int>{kCookie, kBread, kDonut}));
        EXPECT_TRUE(store.prefs.getListThuhoach("lonuong", 0).empty());
        const int start = store.prefs.getTimeStartSP("lonuong", 0);
        store.prefs.setTimeStartSanpham("lonuong", 0, start - kAwaySeconds);
    }

    ASSERT_EQ(play(dir, "come_back.script", 200, "ready.png"), 0);
    {
        StoreOf store(dir / "data");
        EXPECT_TRUE(store.prefs.getListMake("lonuong", 0).empty());
        EXPECT_EQ(store.prefs.getListThuhoach("lonuong", 0),
                  (std::vector<int>{kCookie, kBread, kDonut}));
    }

    ASSERT_EQ(play(dir, "collect.script", 260, "collected.png"), 0);
    StoreOf store(dir / "data");
    EXPECT_TRUE(store.prefs.getListThuhoach("lonuong", 0).empty());
    EXPECT_TRUE(store.prefs.getListMake("lonuong", 0).empty());
}

}  // namespace
