// Plays tests/game_layout/play/buy_and_place.script headless through the game executable: it
// buys a bakehouse and a chair and puts them on the grid. A second start on the same data
// directory looks at the grid: both stand on their squares, the square between them is empty.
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

// Anything but grass (grass is green above all).
bool isNotGrass(Rgb c) {
    return !(c.g > c.r + 10 && c.g > c.b + 10);
}

std::string run(const std::string& args) {
    return std::string("\"") + VELMORA_APP_EXE + "\" --headless --scene GamePlay " + args;
}

TEST(BuyAndPlace, ASecondStartShowsTheBuildingsWhereTheyWerePut) {
    const std::filesystem::path dir = harness::makeTempDir("velmora-layout-play");
    ASSERT_FALSE(dir.empty());
    const std::string data = " --data-dir \"" + (dir / "data").string() + "\"";
    const std::string first = run("--frames 600 --coins 5000" + data + " --script \"" + BUY_SCRIPT +
                                  "\" --screenshot \"" + (dir / "first.png").string() + "\"");
    ASSERT_EQ(std::system(first.c_str()), 0) << first;
    const std::string shot = (dir / "second.png").string();
    const std::string second = run("--frames 200" + data + " --script \"" + LOOK_SCRIPT +
                                   "\" --screenshot \"" + shot + "\"");
    ASSERT_EQ(std::system(second.c_str()), 0) << second;

    PngProbe image(shot);
    ASSERT_TRUE(image.ok()) << IMG_GetError();
    ASSERT_EQ(image.width(), 1280);
    // Squares 3, 4 and 5 of the upper row with the camera at its lowest point.
    EXPECT_GT(image.countInSquare(561, 500, 34, isNotGrass), 1500)
        << "the bakehouse on the fourth square";
    EXPECT_LT(image.countInSquare(719, 500, 34, isNotGrass), 100) << "the fifth square stays empty";
    EXPECT_GT(image.countInSquare(877, 505, 30, isNotGrass), 600)
        << "the chair on the sixth square";
}

}  // namespace
