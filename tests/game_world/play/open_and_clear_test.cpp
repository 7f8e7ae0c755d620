// Plays tests/game_world/play/open_and_clear.script headless through the game executable against
// a local account server: log in, open the first locked plot, buy the south-west area and clear
// a stone in it. A second start on the same data directory logs in again and looks at the same
// spot: the plot is open, the area bought and the stone gone; the server holds what was paid.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/png_probe.h"
#include "harness/server_process.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using velmora::testing::PngProbe;
using velmora::testing::Rgb;

// Tended soil: brown, red above green above blue.
bool isSoil(Rgb c) {
    return c.r > c.g + 20 && c.g > c.b + 10 && c.r > 90 && c.r < 200;
}
// The stone's grey.
bool isStone(Rgb c) {
    return c.r > 140 && std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 14;
}

int play(const fs::path& dir, const std::string& name, const char* script, int frames,
         const std::string& serverUrl) {
    const std::string command =
        std::string("\"") + VELMORA_APP_EXE + "\" --headless --frames " + std::to_string(frames) +
        " --data-dir \"" + (dir / "data").string() + "\" --account-url " + serverUrl +
        " --script \"" + script + "\" --screenshot \"" + (dir / (name + ".png")).string() +
        "\" > \"" + (dir / (name + ".log")).string() + "\" 2>&1";
    return std::system(command.c_str());
}

TEST(OpenAndClear, APlotOpenedAndAStoneClearedAreThereAfterARestart) {
    harness::ServerProcess server;
    ASSERT_TRUE(server.running());
    const std::string id = server.addUser("lan", "lan-pass-1", 40000);
    ASSERT_FALSE(id.empty());
    const fs::path dir = harness::makeTempDir("velmora-world-play");
    ASSERT_FALSE(dir.empty());

    ASSERT_EQ(play(dir, "first", FIRST_SCRIPT, 1560, server.url()), 0);
    // The plot (20000), the area (1500) and the stone's clearing (1).
    EXPECT_EQ(server.get("/api/user?id=" + id), "18499");
    const std::string record = server.get("/api/data?id=" + id);
    EXPECT_NE(record.find("\"slodatkhoa\":1"), std::string::npos) << record;

    ASSERT_EQ(play(dir, "second", SECOND_SCRIPT, 900, server.url()), 0);
    PngProbe image((dir / "second.png").string());
    ASSERT_TRUE(image.ok()) << IMG_GetError();
    ASSERT_EQ(image.width(), 1280);
    EXPECT_GT(image.countInSquare(564, 115, 30, isSoil), 1500) << "the opened plot";
    EXPECT_LT(image.countInSquare(244, 468, 30, isStone), 30) << "the cleared stone";
}

}  // namespace
