// Plays tests/game_land/play/plant_and_harvest.script headless through the game executable and
// checks the screenshot: the lower row of the first land area shows ripe wheat, the harvested
// upper row shows bare soil.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/png_probe.h"
#include "harness/temp_dir.h"

namespace {

using velmora::testing::PngProbe;
using velmora::testing::Rgb;

// The ripe wheat's gold.
bool isGolden(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 110;
}

TEST(PlantAndHarvest, ScriptedRunShowsGrownCrops) {
    const std::filesystem::path dir = harness::makeTempDir("velmora-land-play");
    ASSERT_FALSE(dir.empty());
    const std::string shot = (dir / "plant_and_harvest.png").string();
    const std::string command = std::string("\"") + VELMORA_APP_EXE +
                                "\" --headless --scene GamePlay --frames 2460 --coins 500" +
                                " --data-dir \"" + (dir / "data").string() + "\"" + " --script \"" +
                                PLAY_SCRIPT + "\" --screenshot \"" + shot + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    PngProbe image(shot);
    ASSERT_TRUE(image.ok()) << IMG_GetError();
    ASSERT_EQ(image.width(), 1280);
    // Not blank: the corners and the centre differ.
    Rgb a = image.at(5, 5), b = image.at(640, 360);
    EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b);
    // Lower row (ripe wheat) against the harvested upper row (bare soil).
    for (int x : {135, 247, 358}) {
        EXPECT_GT(image.countInSquare(x, 490, 30, isGolden), 40)
            << "ripe wheat expected at x=" << x;
        EXPECT_LT(image.countInSquare(x, 395, 30, isGolden), 5)
            << "harvested soil expected at x=" << x;
    }
}

}  // namespace
