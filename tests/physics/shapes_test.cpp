/*
 * Checks eng::overlaps on pairs of box, circle and polygon colliders taken from a table. Each case
 * holds functions that make colliders rather than the colliders themselves, since a collider has
 * to be added to an object and the test creates two new objects per case. The test applies the
 * transforms, turns both colliders into world shapes and compares the answer with the expected
 * one. Only the first object of a pair can be rotated or scaled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"

namespace {

using eng::GameObject;
using eng::Vec2;

using Make = std::function<eng::Collider2D*(GameObject&)>;

Make box(Vec2 size, Vec2 offset = {}) {
    return [=](GameObject& o) {
        auto* b = o.addComponent<eng::BoxCollider2D>();
        b->size = size;
        b->offset = offset;
        return b;
    };
}
Make circle(float r) {
    return [=](GameObject& o) {
        auto* c = o.addComponent<eng::CircleCollider2D>();
        c->radius = r;
        return c;
    };
}
// The lambda captures by value, which copies the corner list even though the parameter is a
// reference, so the returned function can outlive the caller's vector.
Make polygon(const std::vector<Vec2>& corners) {
    return [=](GameObject& o) {
        auto* p = o.addComponent<eng::PolygonCollider2D>();
        p->setPoints(corners);
        return p;
    };
}
// An L: the unit square's top-right quarter is cut away.
const std::vector<Vec2> kEll{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// A diamond grid square, as an isometric placement grid uses.
const std::vector<Vec2> kDiamond{{0, -0.5f}, {1, 0}, {0, 0.5f}, {-1, 0}};

struct ShapeCase {
    const char* name;
    Make a;
    eng::Vec3 aAt;
    float aRotation;
    eng::Vec3 aScale;
    Make b;
    eng::Vec3 bAt;
    bool overlap;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

struct ShapeTest : ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, WorldShapesOverlapAsExpected) {
    const ShapeCase& c = GetParam();
    GameObject a("a"), b("b");
    a.transform().localPosition = c.aAt;
    a.transform().localRotation = c.aRotation;
    a.transform().localScale = c.aScale;
    b.transform().localPosition = c.bAt;
    // The transforms have to be set before this point, because the shapes are taken in world
    // coordinates and the comparison works on them alone.
    eng::Shape2D sa = c.a(a)->worldShape(), sb = c.b(b)->worldShape();
    EXPECT_EQ(eng::overlaps(sa, sb), c.overlap);
    // Overlap must not depend on the order of the arguments, which matters most for mixed pairs
    // such as a circle and a box.
    EXPECT_EQ(eng::overlaps(sb, sa), c.overlap);
}

const eng::Vec3 kOne{1, 1, 1};
// Touching is not overlapping: unit boxes 1 apart share an edge and expect false. Turned by 45
// degrees, a unit box reaches 0.707 sideways, and 0.707 + 0.5 exceeds 1.15, while unturned 0.5 +
// 0.5 does not. The box corner nearest the circle is at (0.4, 0.4), 0.566 from its centre and
// beyond the radius of 0.5. The box in the L's notch starts at (1.25, 1.25), inside the L's convex
// hull, so treating the L as convex would wrongly report an overlap.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeTest,
    ::testing::Values(
        ShapeCase{"BoxesOverlapping", box({1, 1}), {0, 0}, 0, kOne, box({1, 1}), {0.9f, 0}, true},
        ShapeCase{"BoxesSharingAnEdge", box({1, 1}), {0, 0}, 0, kOne, box({1, 1}), {1, 0}, false},
        ShapeCase{"BoxOffsetAwayByOffset",
                  box({1, 1}, {2, 0}),
                  {0, 0},
                  0,
                  kOne,
                  box({1, 1}),
                  {0, 0},
                  false},
        ShapeCase{
            "ScaledBoxReaches", box({1, 1}), {0, 0}, 0, {3, 1, 1}, box({1, 1}), {1.9f, 0}, true},
        ShapeCase{"RotatedBoxCornerReaches",
                  box({1, 1}),
                  {0, 0},
                  45,
                  kOne,
                  box({1, 1}),
                  {1.15f, 0},
                  true},
        ShapeCase{
            "UnrotatedBoxFallsShort", box({1, 1}), {0, 0}, 0, kOne, box({1, 1}), {1.15f, 0}, false},
        ShapeCase{
            "CirclesOverlapping", circle(0.5f), {0, 0}, 0, kOne, circle(0.5f), {0.9f, 0}, true},
        ShapeCase{"CirclesApart", circle(0.5f), {0, 0}, 0, kOne, circle(0.5f), {1.1f, 0}, false},
        ShapeCase{"CircleNearBoxCornerMisses",
                  circle(0.5f),
                  {0, 0},
                  0,
                  kOne,
                  box({1, 1}),
                  {0.9f, 0.9f},
                  false},
        ShapeCase{"CircleInsideBox", circle(0.1f), {0, 0}, 0, kOne, box({4, 4}), {0, 0}, true},
        ShapeCase{"BoxInTheNotchOfAnEll",
                  polygon(kEll),
                  {0, 0},
                  0,
                  kOne,
                  box({0.5f, 0.5f}),
                  {1.5f, 1.5f},
                  false},
        ShapeCase{"BoxOnAnArmOfAnEll",
                  polygon(kEll),
                  {0, 0},
                  0,
                  kOne,
                  box({0.5f, 0.5f}),
                  {1.5f, 0.5f},
                  true},
        ShapeCase{"NeighbouringDiamondsTouchOnly",
                  polygon(kDiamond),
                  {0, 0},
                  0,
                  kOne,
                  polygon(kDiamond),
                  {1, 0.5f},
                  false},
        ShapeCase{"DiamondUnderABuilding",
                  polygon(kDiamond),
                  {0, 0},
                  0,
                  kOne,
                  box({0.4f, 0.4f}),
                  {0.3f, 0},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two corners are stored as four floats, x before y, and corners() pairs them up again.
TEST(PolygonColliderTest, PointsAreFlatPairsForContent) {
    eng::PolygonCollider2D p;
    p.setPoints({{1, 2}, {3, 4}});
    EXPECT_EQ(p.points, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(p.corners().size(), 2u);
}

}  // namespace
