// Plays tests/game_layout/play/buy_and_place.script headless through the game executable: it
// buys a bakehouse and a bench and puts them on the grid. A second start on the same data
// directory looks at the grid: both stand on their squares, the square between them is empty.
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
    // Pixels in a square around a point that are not grass (grass is green above all).
    int notGrass(int cx, int cy, int half) const {
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                SDL_Color c = at(x, y);
                if (!(c.g > c.r + 10 && c.g > c.b + 10)) ++n;
            }
        return n;
    }
};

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

    Surface image(shot);
    ASSERT_NE(image.s, nullptr) << IMG_GetError();
    ASSERT_EQ(image.s->w, 1280);
    // Squares 3, 4 and 5 of the upper row with the camera at its lowest point.
    EXPECT_GT(image.notGrass(561, 500, 34), 1500) << "the bakehouse on the fourth square";
    EXPECT_LT(image.notGrass(719, 500, 34), 100) << "the fifth square stays empty";
    EXPECT_GT(image.notGrass(877, 505, 30), 600) << "the bench on the sixth square";
}

}  // namespace
