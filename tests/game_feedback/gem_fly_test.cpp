/*
 * Checks the path an icon flies after a harvest. The curve is tested as plain numbers, the flight
 * on a hand-built object that is stepped frame by frame. After a short wait the flyer follows its
 * sampled points, gains speed, changes layer and shrinks near the end, and is destroyed on
 * arrival. Tests therefore hold it through an eng::Ref, which turns empty at that moment.
 */
#include "game/core/feedback/gem_fly.h"

#include "feedback_fixture.h"

namespace velmora_test {
namespace {

TEST(GemFlyCurve, StartsOneStepOutAndEndsOnTheEndPoint) {
    // The three points are start, control and end, followed by the number of samples. Sample i
    // lies at t = (i + 1) / 4, so the start itself is not among them.
    const auto points = GemFly::sampleCurve({0, 0, 5}, {2, 4, 5}, {4, 0, 5}, 4);
    ASSERT_EQ(points.size(), 4u);
    // B(1/4) = 2 * 1/4 * 3/4 * P1 + 1/16 * P2
    EXPECT_FLOAT_EQ(points[0].x, 1.0f);
    // x is 0.375 * 2 + 0.0625 * 4 = 1 and y is 0.375 * 4 = 1.5; the inputs' z of 5 is dropped.
    EXPECT_FLOAT_EQ(points[0].y, 1.5f);
    EXPECT_EQ(points[0].z, 0.0f);
    EXPECT_EQ(points[3], (eng::Vec3{4, 0, 0}));
}

// A flyer built by hand: start at the origin, control point above, end far to the right.
class FlightTest : public FeedbackWorld {
  protected:
    // The root stays inactive until the fields are filled, so the component does not begin its
    // flight with empty pointers. The control point sits halfway to the end at height 3.
    GemFly& makeFlyer(int n, const char* tag, float speed, eng::Vec3 end) {
        eng::GameObject* root = world.createObject("Fly");
        root->setActive(false);
        root->tag = tag;
        eng::GameObject* icon = world.createObject("Icon", root);
        icon->addComponent<eng::SpriteRenderer>();
        eng::GameObject* bottom = world.createObject("Bottom", root);
        bottom->transform().setPosition({end.x * 0.5f, 3, 0});
        eng::GameObject* last = world.createObject("End", root);
        last->transform().setPosition(end);
        auto* fly = root->addComponent<GemFly>();
        fly->numberPointsGem = n;
        fly->speed = speed;
        fly->objGem = icon;
        fly->pointerBottom = bottom;
        fly->pointerGem = last;
        root->setActive(true);
        return *fly;
    }
    eng::SpriteRenderer& iconSprite(GemFly& fly) {
        return *fly.objGem->getComponent<eng::SpriteRenderer>();
    }
};

// Both indices count back from the end: shrinking starts at n - 6 and the layer change at n - 5,
// so 10 points give 4 and 5. Where the result is negative, the step never happens.
struct StretchCase {
    int n;
    int shrinkAt;  // index at which shrinking starts; -1: never
    int canvasAt;  // index at which an "exp" icon takes the "Canvas" layer; -1: never
};
std::string stretchName(const StretchCase& c) {
    return std::to_string(c.n) + "Points";
}
void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << stretchName(c);
}
class LastStretchTest : public FlightTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(LastStretchTest, LayerAndShrinkStartAtTheirPoints) {
    const StretchCase& c = GetParam();
    GemFly& fly = makeFlyer(c.n, "exp", 3, {8, 0, 0});
    eng::Ref<eng::GameObject> flyer = &fly.gameObject();
    // Each index is noted once, on the first frame that shows the change.
    int shrinkAt = -1, canvasAt = -1;
    for (int frame = 0; frame < 200 && flyer; ++frame) {
        world.step(kFrame);
        // The step may have destroyed the flyer, and the plain reference must not be used after
        // that.
        if (!flyer) break;
        if (shrinkAt < 0 && fly.isShrinking()) shrinkAt = fly.indexArrayGem;
        if (canvasAt < 0 && iconSprite(fly).sortingLayer() == "Canvas") {
            canvasAt = fly.indexArrayGem;
            EXPECT_EQ(iconSprite(fly).sortingOrder(), 17);
        }
    }
    EXPECT_FALSE(flyer) << "never arrived";
    EXPECT_EQ(shrinkAt, c.shrinkAt);
    EXPECT_EQ(canvasAt, c.canvasAt);
}
INSTANTIATE_TEST_SUITE_P(Points, LastStretchTest,
                         ::testing::Values(StretchCase{10, 4, 5}, StretchCase{6, 0, 1},
                                           StretchCase{5, -1, 0}, StretchCase{4, -1, -1}),
                         [](const auto& info) { return stretchName(info.param); });

// The same flight as the ten-point case above, but without the "exp" tag the icon must not move to
// "Canvas".
TEST_F(FlightTest, OtherTagsKeepTheirLayer) {
    GemFly& fly = makeFlyer(10, "itemvp", 3, {8, 0, 0});
    eng::Ref<eng::GameObject> flyer = &fly.gameObject();
    for (int frame = 0; frame < 200 && flyer; ++frame) {
        world.step(kFrame);
        if (flyer) {
            EXPECT_EQ(iconSprite(fly).sortingLayer(), "Default");
        }
    }
}

// With six points shrinking belongs to index 0. The far end puts the first point near x = 33, well
// out of reach of a slow icon while its scale is read.
TEST_F(FlightTest, SixPointsShrinkFromTheFirstFrameOfFlight) {
    GemFly& fly = makeFlyer(6, "exp", 0.5f, {200, 0, 0});
    while (!fly.isRun) world.step(kFrame);
    EXPECT_FALSE(fly.isShrinking());
    world.step(kFrame);
    EXPECT_TRUE(fly.isShrinking());
    // The first shrinking frame still has full width and height, with z set to 0; four frames
    // later x is 0.7.
    EXPECT_EQ(fly.objGem->transform().localScale, (eng::Vec3{1, 1, 0}));
    runFor(0.2f);
    EXPECT_FLOAT_EQ(fly.objGem->transform().localScale.get().x, 0.7f);
}

TEST_F(FlightTest, WaitsHalfASecondThenGainsThreeEveryFifthOfASecond) {
    GemFly& fly = makeFlyer(20, "exp", 1.5f, {1000, 0, 0});
    const eng::Vec3 start = fly.objGem->transform().position();
    runFor(0.45f);
    EXPECT_FALSE(fly.isRun);
    EXPECT_EQ(fly.objGem->transform().position(), start);
    while (!fly.isRun) world.step(kFrame);
    runFor(2.0f);
    // Two seconds hold ten waits of 0.2 s, each adding 3, hence 30. The end is 1000 away so that
    // the flight outlasts the measurement.
    EXPECT_FLOAT_EQ(fly.speed, 1.5f + 30.0f);
}

}  // namespace
}  // namespace velmora_test
