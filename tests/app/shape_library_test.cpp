/*
 * Checks the pictures painted from named shapes by reading the pixels of the surfaces that come
 * back. The list of names drives two of the tests, so a shape added to it is covered with no
 * change here: it is painted at its designed size, at a stretched size and in column parts. The
 * other two tests cover an unknown name and the soft corners of one shape. The tests own the
 * surfaces they are given and free them after reading.
 */
#include "engine/backend/shape_library.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace eng::backend {
namespace {

// Fraction of pixels that are not fully transparent.
double coverage(SDL_Surface* s) {
    int covered = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped in bytes by pitch, since a row can be longer than its pixels. Alpha is
        // the top byte of the 32-bit value.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) covered += (row[x] >> 24) != 0;
    }
    SDL_UnlockSurface(s);
    return static_cast<double>(covered) / (s->w * s->h);
}

TEST(ShapeLibraryTest, EveryShapePaintsAtItsDesignedAndAtOtherSizes) {
    // Guards the loop below, which would pass on an empty list without painting anything.
    ASSERT_GE(shapeNames().size(), 20u);
    for (const std::string& name : shapeNames()) {
        int w = 0, h = 0;
        ASSERT_TRUE(shapeDesignedSize(name, w, h)) << name;
        // The second size changes the proportions too: a 96x96 design would become 200x56.
        for (auto [sw, sh] : {std::pair{w, h}, std::pair{w * 2 + 8, h / 2 + 8}}) {
            SDL_Surface* s = paintShape(name, sw, sh);
            ASSERT_NE(s, nullptr) << name;
            EXPECT_EQ(s->w, sw);
            EXPECT_EQ(s->h, sh);
            EXPECT_GT(coverage(s), 0.05) << name << " at " << sw << "x" << sh;
            SDL_FreeSurface(s);
        }
    }
}

// A shape painted in column parts is the whole picture cut: a wide one seen in part looks the
// same as when it was painted whole.
TEST(ShapeLibraryTest, APartHoldsTheSameColumnsAsTheWholePicture) {
    for (const std::string& name : shapeNames()) {
        int w = 0, h = 0;
        ASSERT_TRUE(shapeDesignedSize(name, w, h));
        // The added 101 also keeps the three ranges inside the picture. A designed width of 96
        // gives 389 and the parts 0..55, 129..190 and 352..389, the end column left out.
        w = w * 3 + 101;  // parts of odd sizes, off the designed grid
        SDL_Surface* whole = paintShape(name, w, h);
        ASSERT_NE(whole, nullptr);
        for (auto [from, to] :
             {std::pair{0, w / 7}, std::pair{w / 3, w / 3 + 61}, std::pair{w - 37, w}}) {
            SDL_Surface* part = paintShapePart(name, w, h, from, to);
            ASSERT_NE(part, nullptr);
            ASSERT_EQ(part->w, to - from);
            ASSERT_EQ(part->h, h);
            int differing = 0;
            for (int y = 0; y < h; ++y) {
                // pitch counts bytes but from counts pixels, so from is added after the cast.
                auto* a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(whole->pixels) +
                                                    y * whole->pitch) +
                          from;
                auto* b =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(part->pixels) + y * part->pitch);
                for (int x = 0; x < to - from; ++x) differing += a[x] != b[x];
            }
            EXPECT_EQ(differing, 0) << name << " columns " << from << ".." << to;
            SDL_FreeSurface(part);
        }
        SDL_FreeSurface(whole);
    }
}

TEST(ShapeLibraryTest, UnknownShapeIsRefused) {
    int w = 0, h = 0;
    EXPECT_FALSE(shapeDesignedSize("no-such-shape", w, h));
    EXPECT_EQ(paintShape("no-such-shape", 10, 10), nullptr);
}

TEST(ShapeLibraryTest, RoundedCornersAreTransparentAndSmooth) {
    SDL_Surface* s = paintShape("rounded", 96, 96);
    ASSERT_NE(s, nullptr);
    auto alphaAt = [s](int x, int y) {
        return static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];  // ARGB8888, little endian
    };
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(48, 48), 255);
    // Somewhere along the corner's diagonal the edge is partly covered: anti-aliased.
    bool partial = false;
    for (int i = 0; i < 20; ++i) partial |= alphaAt(i, i) > 0 && alphaAt(i, i) < 255;
    EXPECT_TRUE(partial);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace eng::backend
