#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl_platform.h"
#include "engine/backend/shape_library.h"
#include "harness/png_probe.h"

namespace eng::backend {
namespace {

using velmora::testing::PngProbe;
using velmora::testing::Rgb;

class RenderDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformOptions o;
        o.headless = true;
        o.width = 320;
        o.height = 200;
        platform_ = SdlPlatform::create(o);
        ASSERT_NE(platform_, nullptr);
        dir_ =
            std::filesystem::temp_directory_path() /
            ("velmora-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    SdlRenderDevice& device() { return platform_->renderDevice(); }
    std::string shot(const char* name) {
        std::string file = (dir_ / name).string();
        EXPECT_TRUE(device().saveScreenshot(file));
        return file;
    }

    std::unique_ptr<SdlPlatform> platform_;
    std::filesystem::path dir_;
};

const Color kBlue{0, 0, 1, 1};

TEST_F(RenderDeviceTest, FillsRoundedRectanglesWithSmoothCorners) {
    device().beginFrame(kBlue);
    device().fillRect({10, 10, 100, 60}, {1, 0, 0, 1}, 20);
    device().fillRect({150, 10, 40, 40}, {0, 1, 0, 0.5f});
    device().endFrame();
    PngProbe png(shot("rect.png"));
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 320);
    Rgb inside = png.at(60, 40), corner = png.at(11, 11), half = png.at(170, 30);
    EXPECT_GT(inside.r, 250);
    EXPECT_LT(inside.b, 5);
    EXPECT_GT(corner.b, 250);     // cut away by the radius
    EXPECT_NEAR(half.g, 128, 3);  // blended at half alpha over blue
    EXPECT_NEAR(half.b, 127, 3);
}

TEST_F(RenderDeviceTest, DrawsEmojiAndShapesAndReportsTheirSizes) {
    SpriteInfo emoji = device().spriteInfo("emoji/1f33d");
    EXPECT_TRUE(emoji.found);
    EXPECT_EQ(emoji.pixelWidth, 72);
    SpriteInfo button = device().spriteInfo("shape/button");
    EXPECT_TRUE(button.found);
    EXPECT_EQ(button.pixelWidth, 240);
    EXPECT_FALSE(device().spriteInfo("emoji/zzzz").found);
    EXPECT_FALSE(device().spriteInfo("emoji/../../etc/passwd").found);
    EXPECT_FALSE(device().spriteInfo("nothing").found);

    device().beginFrame(kBlue);
    device().drawSprite("emoji/1f33d", {10, 10, 96, 96}, 0, {});
    device().drawSprite("shape/button", {150, 20, 150, 50}, 15, {}, true);
    // The left half of a bar, as a half-full gauge draws it: its right end is cut, not rounded.
    device().drawSprite("shape/bar_fill", {150, 120, 75, 30}, 0, {1, 0, 0, 1}, false, false,
                        {0, 0, 0.5f, 1});
    device().drawSprite("unknown/sprite", {0, 0, 50, 50}, 0, {});  // drawn as nothing
    device().endFrame();
    PngProbe png(shot("sprites.png"));
    ASSERT_TRUE(png.ok());
    Rgb corn = png.at(58, 58);
    EXPECT_FALSE(corn.b > 250 && corn.r < 5) << "the emoji covers its centre";
    EXPECT_GT(png.at(190, 135).r, 150);  // tinted red
    EXPECT_GT(png.at(151, 121).b, 250);  // the rounded left end leaves the corner
    EXPECT_GT(png.at(223, 122).r, 150);  // the cut right end covers it
    EXPECT_GT(png.at(235, 135).b, 250);  // nothing beyond the drawn part
}

TEST_F(RenderDeviceTest, VietnameseDiacriticsAreDrawn) {
    auto inkOf = [this](const char* text) {
        device().beginFrame({1, 1, 1, 1});
        device().drawText(text, {0, 0, 320, 200}, 40, {0, 0, 0, 1}, TextAlign::Center);
        device().endFrame();
        PngProbe png(shot("text.png"));
        return png.countUnlike({255, 255, 255}, 60);
    };
    int plain = inkOf("Chao mung");
    int marked = inkOf("Chào mừng");
    EXPECT_GT(plain, 200);
    EXPECT_GT(marked, plain + 20) << "accents add ink";
    Vec2 size = device().measureText("Chào mừng đến Velmora!", 24);
    EXPECT_GT(size.x, 150);
    EXPECT_GT(size.y, 20);
}

TEST_F(RenderDeviceTest, LongTextWrapsInsideItsBox) {
    Vec2 one = device().measureText("Thu hoạch", 20);
    device().beginFrame({1, 1, 1, 1});
    device().drawText("Thu hoạch thành công, hãy trồng thêm cây nhé", {10, 10, 120, 180}, 20,
                      {0, 0, 0, 1}, TextAlign::Left);
    device().endFrame();
    PngProbe png(shot("wrap.png"));
    int outside = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 140; x < png.width(); ++x) outside += png.at(x, y).r < 128;
    EXPECT_EQ(outside, 0) << "no ink right of the box";
    EXPECT_GT(png.countUnlike({255, 255, 255}, 60), static_cast<int>(one.x));
}

// Sizes share one face: a size asked for again after another measures and draws at its own.
TEST_F(RenderDeviceTest, TextKeepsItsSizeBetweenOtherSizes) {
    const Vec2 small = device().measureText("Thu hoạch", 20);
    const Vec2 large = device().measureText("Thu hoạch!", 40);
    const Vec2 again = device().measureText("Thu hoạch?", 20);
    EXPECT_GT(large.x, small.x * 1.8f);
    EXPECT_NEAR(again.y, small.y, 0.5f);
    EXPECT_LT(again.x, small.x * 1.3f);
    auto inkAt = [this](float size) {
        device().beginFrame({1, 1, 1, 1});
        device().drawText(size < 30 ? "Nông trại" : "Nông trại!", {0, 0, 320, 200}, size,
                          {0, 0, 0, 1}, TextAlign::Center);
        device().endFrame();
        PngProbe png(shot("sizes.png"));
        return png.countUnlike({255, 255, 255}, 60);
    };
    const int first = inkAt(20);
    EXPECT_GT(inkAt(40), first * 3);
    EXPECT_EQ(inkAt(20), first);
}

// A sprite partly off screen is cut with its source: the part left shows exactly the pixels
// the same sprite shows wholly on screen, mirrored or not.
TEST_F(RenderDeviceTest, SpritesCutAtTheScreenEdgeShowTheMatchingPart) {
    for (bool flip : {false, true}) {
        device().beginFrame(kBlue);
        device().drawSprite("shape/coin", {-30, 20, 80, 80}, 0, {}, flip);
        device().drawSprite("shape/coin", {200, 20, 80, 80}, 0, {}, flip);
        device().endFrame();
        PngProbe png(shot("cut.png"));
        ASSERT_TRUE(png.ok());
        int differing = 0;
        for (int y = 20; y < 100; ++y)
            for (int x = 0; x < 50; ++x) {
                Rgb cut = png.at(x, y), whole = png.at(230 + x, y);
                differing += cut.r != whole.r || cut.g != whole.g || cut.b != whole.b;
            }
        EXPECT_EQ(differing, 0) << (flip ? "mirrored" : "plain");
        EXPECT_GT(png.at(260, 60).r, 200) << "the coin is drawn";
    }
}

// While a size keeps changing the texture already made stands in; the exact one is painted
// once the size has held, or at once when the nearest is far off.
TEST_F(RenderDeviceTest, ChangingSizesReuseTheNearestPictureUntilTheySettle) {
    auto frameAt = [this](float size) {
        device().beginFrame(kBlue);
        device().drawSprite("shape/soil", {10, 10, size, size}, 0, {});
        device().endFrame();
    };
    frameAt(100);
    const std::size_t first = device().paintedSprites();
    for (int i = 0; i < SpriteCache::kSettleFrames; ++i) frameAt(110);
    EXPECT_EQ(device().paintedSprites(), first) << "stood in while the size was new";
    frameAt(110);
    EXPECT_EQ(device().paintedSprites(), first + 1) << "painted once it held";
    frameAt(200);
    EXPECT_EQ(device().paintedSprites(), first + 2) << "far off: painted at once";
}

// Painting aside (as a window does), a far-off new size of a picture already shown stands in
// while the painter's thread paints it: the frame that asked paints nothing, and the picture is
// taken at a frame's end. Pictures still queued when the device goes are let go.
TEST_F(RenderDeviceTest, ANewSizePaintedAsideHoldsUpNoFrame) {
    device().setPaintsAside(true);
    auto frameAt = [this](float size) {
        device().beginFrame(kBlue);
        device().drawSprite("shape/soil", {10, 10, size, size}, 0, {});
        const std::size_t painted = device().paintedSprites();
        device().endFrame();
        return painted;
    };
    frameAt(100);
    const std::size_t first = device().paintedSprites();
    EXPECT_EQ(frameAt(200), first) << "the first picture stands in";
    EXPECT_EQ(device().paintingAside(), 1u);
    device().finishPaintingAside();
    EXPECT_EQ(device().paintingAside(), 0u);
    EXPECT_EQ(device().paintedSprites(), first + 1);
    EXPECT_EQ(frameAt(200), first + 1) << "the painted picture is drawn";
    EXPECT_EQ(device().paintingAside(), 0u);
    frameAt(40);
    frameAt(300);
}

TEST_F(RenderDeviceTest, TheCachedLayerIsCopiedUnderLaterDraws) {
    device().beginFrame(kBlue);
    ASSERT_TRUE(device().beginCachedLayer({0, 1, 0, 1}));
    device().fillRect({20, 20, 60, 60}, {1, 0, 0, 1});
    device().endCachedLayer();
    EXPECT_FALSE(device().cachedLayerStale());
    device().endFrame();
    for (int frame = 0; frame < 2; ++frame) {
        device().beginFrame(kBlue);
        ASSERT_TRUE(device().drawCachedLayer());
        device().fillRect({200, 20, 40, 40}, {1, 1, 1, 1});
        device().endFrame();
        PngProbe png(shot("layer.png"));
        ASSERT_TRUE(png.ok());
        EXPECT_GT(png.at(50, 50).r, 250);    // drawn into the layer
        EXPECT_GT(png.at(150, 150).g, 250);  // the layer's own clear colour, not the frame's
        EXPECT_LT(png.at(150, 150).b, 5);
        EXPECT_GT(png.at(220, 40).b, 250);  // drawn on top of it
    }
}

// A pan shifts the layer's picture by whole pixels; the strip it opens is drawn afresh, and the
// frame needs no clear under the layer.
TEST_F(RenderDeviceTest, TheCachedLayerScrollsAndIsMendedInParts) {
    device().beginFrame(kBlue);
    ASSERT_TRUE(device().beginCachedLayer({0, 1, 0, 1}));
    device().fillRect({20, 20, 60, 60}, {1, 0, 0, 1});
    device().endCachedLayer();
    device().endFrame();

    device().beginFrame(kBlue);
    ASSERT_TRUE(device().scrollCachedLayer(-10, 5));
    const Rect strip{static_cast<float>(device().width() - 10), 0, 10,
                     static_cast<float>(device().height())};
    ASSERT_TRUE(device().updateCachedLayer(strip, {1, 1, 1, 1}));
    device().fillRect({0, 0, 4000, 4000}, {0, 0, 0, 1});  // limited to the strip
    device().endCachedLayer();
    ASSERT_TRUE(device().drawCachedLayer());
    device().endFrame();
    PngProbe png(shot("scrolled.png"));
    ASSERT_TRUE(png.ok());
    EXPECT_GT(png.at(12, 27).r, 250) << "the box moved left 10 and down 5";
    EXPECT_LT(png.at(75, 50).r, 5) << "and left its old place";
    EXPECT_GT(png.at(75, 50).g, 250);
    EXPECT_LT(png.at(device().width() - 5, 150).g, 5) << "the strip drawn afresh";
    EXPECT_GT(png.at(device().width() - 15, 150).g, 250);
}

// A tint that holds is painted into a picture of its own (the renderer's tinting is slow); the
// sprite looks the same before and after.
TEST_F(RenderDeviceTest, ATintThatHoldsIsPaintedInAndLooksTheSame) {
    auto frame = [this] {
        device().beginFrame(kBlue);
        device().drawSprite("shape/white", {10, 10, 40, 40}, 0, {0.5f, 0.25f, 1, 1});
        device().endFrame();
    };
    frame();
    const std::size_t painted = device().paintedSprites();
    PngProbe tinted(shot("tinted.png"));
    ASSERT_TRUE(tinted.ok());
    for (int i = 0; i <= SpriteCache::kSettleFrames; ++i) frame();
    EXPECT_EQ(device().paintedSprites(), painted + 1) << "the tinted picture was painted";
    PngProbe paintedIn(shot("painted.png"));
    ASSERT_TRUE(paintedIn.ok());
    const Rgb a = tinted.at(30, 30), b = paintedIn.at(30, 30);
    EXPECT_NEAR(a.r, 128, 1);
    EXPECT_NEAR(a.g, 64, 1);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
}

// A picture much wider than the screen is made in column parts, only where it is seen: it shows
// the pixels of the whole picture, mirrored or not, and parts left off screen are let go.
TEST_F(RenderDeviceTest, AWidePictureIsMadeOnlyWhereItIsSeen) {
    const int w = 3000, h = 150, shownFrom = 1500;
    SDL_Surface* whole = paintShape("hill", w, h);
    ASSERT_NE(whole, nullptr);
    auto differing = [&](bool flip) {
        PngProbe png(shot("wide.png"));
        EXPECT_TRUE(png.ok());
        int off = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < device().width(); ++x) {
                const int column = flip ? w - 1 - (shownFrom + x) : shownFrom + x;
                const Uint32 p = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(whole->pixels) + y * whole->pitch)[column];
                const int a = static_cast<int>(p >> 24);
                // Blended over the blue frame.
                const Rgb want{static_cast<int>((p >> 16) & 0xff) * a / 255,
                               static_cast<int>((p >> 8) & 0xff) * a / 255,
                               (static_cast<int>(p & 0xff) * a + 255 * (255 - a)) / 255};
                const Rgb got = png.at(x, 20 + y);
                off += std::abs(got.r - want.r) > 2 || std::abs(got.g - want.g) > 2 ||
                       std::abs(got.b - want.b) > 2;
            }
        return off;
    };
    auto frame = [&](float x, bool flip) {
        device().beginFrame(kBlue);
        device().drawSprite("shape/hill", {x, 20, w, h}, 0, {}, flip);
        device().endFrame();
    };
    const std::size_t before = device().cachedSprites();
    frame(-shownFrom, false);
    EXPECT_EQ(differing(false), 0);
    EXPECT_EQ(device().cachedSprites(), before + 2) << "two of its sixteen parts are seen";
    for (int i = 0; i < 90; ++i) frame(-100, false);
    EXPECT_EQ(device().cachedSprites(), before + 3) << "the parts seen before were let go";
    frame(-shownFrom, true);
    EXPECT_EQ(differing(true), 0) << "mirrored";
    SDL_FreeSurface(whole);
}

}  // namespace
}  // namespace eng::backend
