// Plays tests/game_land/play/plant_and_harvest.script headless through the game executable and
// checks the screenshot: the lower row of the first land area shows ripe wheat, the harvested
// upper row shows bare soil.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/temp_dir.h"

namespace {

struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw) s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Surface() { SDL_FreeSurface(s); }
    SDL_Color at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels of the ripe wheat's gold in a square around a point.
    int golden(int cx, int cy, int half) const {
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                SDL_Color c = at(x, y);
                if (c.r > 200 && c.g > 150 && c.b < 110) ++n;
            }
        return n;
    }
};

TEST(PlantAndHarvest, ScriptedRunShowsGrownCrops) {
    const std::filesystem::path dir = harness::makeTempDir("velmora-land-play");
    ASSERT_FALSE(dir.empty());
    const std::string shot = (dir / "plant_and_harvest.png").string();
    const std::string command = std::string("\"") + VELMORA_APP_EXE +
                                "\" --headless --scene GamePlay --frames 2460 --coins 500" +
                                " --data-dir \"" + (dir / "data").string() + "\"" + " --script \"" +
                                PLAY_SCRIPT + "\" --screenshot \"" + shot + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Surface image(shot);
    ASSERT_NE(image.s, nullptr) << IMG_GetError();
    ASSERT_EQ(image.s->w, 1280);
    // Not blank: the corners and the centre differ.
    SDL_Color a = image.at(5, 5), b = image.at(640, 360);
    EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b);
    // Lower row (ripe wheat) against the harvested upper row (bare soil).
    for (int x : {135, 247, 358}) {
        EXPECT_GT(image.golden(x, 490, 30), 40) << "ripe wheat expected at x=" << x;
        EXPECT_LT(image.golden(x, 395, 30), 5) << "harvested soil expected at x=" << x;
    }
}

}  // namespace
