// Plays walk_dialogs.script through the game executable at each screen shape, with the layout
// check on: the run fails when any text of a shot leaves its control's rectangle or a button is
// not wholly on screen, and when a scripted tap finds nothing to tap. Every shot must show a
// picture (not one flat colour), and every dialog's shot must differ from the farm behind it, so
// a tap that opened nothing is caught.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/png_probe.h"
#include "harness/temp_dir.h"

namespace {

using velmora::testing::PngProbe;
using velmora::testing::Rgb;

struct Screen {
    int width, height;
    const char* lang;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " " << s.lang;
}

const std::vector<std::string> kDialogShots = {"shop_buildings",
                                               "shop_buildings_on",
                                               "shop_buildings_back",
                                               "shop_pets",
                                               "shop_decorations",
                                               "shop_fences",
                                               "shop_items",
                                               "shop_item_popup",
                                               "shop_roads",
                                               "barn",
                                               "barn_tab1",
                                               "barn_tab2",
                                               "orders",
                                               "gifts",
                                               "settings",
                                               "account",
                                               "factory",
                                               "gifts_received",
                                               "seeds"};

// Pixels of b whose colour differs from a's at the same place, over every 4th pixel each way.
int changedPixels(const PngProbe& a, const PngProbe& b) {
    int n = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4) {
            Rgb p = a.at(x, y), q = b.at(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    return n;
}

class ScreenWalk : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenWalk, EveryDialogShowsWithNoTextOutsideItsBox) {
    const Screen s = GetParam();
    const std::filesystem::path dir = harness::makeTempDir("velmora-screens");
    ASSERT_FALSE(dir.empty());
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    const std::string run = std::string("\"") + VELMORA_APP_EXE +
                            "\" --headless --scene GamePlay --frames 1920 --coins 5000 --size " +
                            size + " --lang " + s.lang + " --check-layout --data-dir \"" +
                            (dir / "data").string() + "\" --script \"" + WALK_SCRIPT +
                            "\" --shots \"" + dir.string() + "\"";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;

    PngProbe farm((dir / "farm.png").string());
    ASSERT_TRUE(farm.ok()) << IMG_GetError();
    EXPECT_EQ(farm.width(), s.width);
    EXPECT_EQ(farm.height(), s.height);
    EXPECT_GT(farm.brightnessSpread(), 10) << "the farm shows a picture";
    const int samples = (s.width / 4) * (s.height / 4);
    for (const std::string& name : kDialogShots) {
        PngProbe shot((dir / (name + ".png")).string());
        ASSERT_TRUE(shot.ok()) << name << ": " << IMG_GetError();
        EXPECT_GT(shot.brightnessSpread(), 10) << name << " shows a picture";
        EXPECT_GT(changedPixels(farm, shot), samples / 10) << name << " shows its dialog";
    }
    // The shop's forward arrow moved the building list on; a bought building waits on the farm.
    PngProbe shop((dir / "shop_buildings.png").string()),
        on((dir / "shop_buildings_on.png").string());
    ASSERT_TRUE(shop.ok() && on.ok());
    EXPECT_GT(changedPixels(shop, on), samples / 20) << "the building list scrolled";
    PngProbe placing((dir / "placing.png").string()), again((dir / "farm_again.png").string());
    ASSERT_TRUE(placing.ok() && again.ok());
    EXPECT_GT(changedPixels(again, placing), samples / 20) << "the factory waits on its square";
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenWalk,
                         ::testing::Values(Screen{1280, 720, "en"}, Screen{2400, 1080, "vi"},
                                           Screen{1024, 768, "vi"}),
                         [](const auto& info) {
                             return std::string(info.param.lang) + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
