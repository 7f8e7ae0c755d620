/*
 * Checks the ray and point queries of Physics2D: which collider is hit, how far away, and how
 * layers, disabled colliders and moved objects affect the result. Tests place colliders in a fresh
 * world, mostly through square(), and query the physics instance installed in that world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"

namespace {

struct QueryTest : ::testing::Test {
    eng::World world;
    // Must stay declared after world, because its initialiser calls install on it.
    eng::Physics2D& physics = world.install<eng::Physics2D>();

    // The size is left at its default, and the expected distances rely on that being 1 by 1: a
    // square centred at y 2 has its lower edge at 1.5.
    eng::Collider2D* square(const std::string& name, eng::Vec2 at, const std::string& layer) {
        auto* o = world.createObject(name);
        o->layer = layer;
        o->transform().localPosition = at;
        return o->addComponent<eng::BoxCollider2D>();
    }
};

TEST_F(QueryTest, RayHitsTheNearestColliderOnItsLayerOnly) {
    square("near decoration", {0, 1}, "Default");
    auto* nearGround = square("near square", {0, 2}, "ground");
    square("far square", {0, 4}, "ground");

    // The direction has length 3, yet the distance comes out as 1.5 in world units, so the
    // direction's length must not scale it.
    auto hit = physics.raycast({0, 0}, {0, 3}, 10, "ground");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, nearGround);
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    EXPECT_FLOAT_EQ(hit.point.y, 1.5f);

    // The edge is 1.5 away, so a ray limited to 1.4 stops short of it.
    EXPECT_FALSE(physics.raycast({0, 0}, {0, 1}, 1.4f, "ground"));
    EXPECT_FALSE(physics.raycast({0, 0}, {0, -1}, 10, "ground"));
    EXPECT_EQ(physics.raycast({0, 0}, {0, 1}).collider->gameObject().name, "near decoration");
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtOnce) {
    // A building standing on its square casts up from inside it.
    auto* under = square("under", {0, 0}, "ground");
    square("above", {0, 1}, "ground");
    // The start lies inside "under", which spans -0.5 to 0.5 both ways. The lower edge of "above"
    // is 0.3 further up and within reach, but a hit at distance 0 comes first.
    auto hit = physics.raycast({0.1f, 0.2f}, {0, 1}, 1, "ground");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, under);
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(QueryTest, RayMissesDisabledAndInactiveColliders) {
    // Both excluded squares are nearer than "on", so failing to skip either would change the
    // result. One has its collider disabled, the other its whole object inactive.
    square("off", {0, 1}, "ground")->setEnabled(false);
    square("hidden", {0, 2}, "ground")->gameObject().setActive(false);
    auto* on = square("on", {0, 3}, "ground");
    EXPECT_EQ(physics.raycast({0, 0}, {0, 1}, 10, "ground").collider, on);
}

TEST_F(QueryTest, CircleIsHitOnItsRim) {
    auto* o = world.createObject("ball");
    o->transform().localPosition = {3, 0};
    o->addComponent<eng::CircleCollider2D>()->radius = 1;
    auto hit = physics.raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit.distance, 2);
}

TEST_F(QueryTest, OverlapPointListsCollidersUnderThePointOnTheLayer) {
    auto* a = square("a", {0, 0}, "ground");
    square("b", {0.4f, 0}, "Default");
    auto* c = square("c", {0.3f, 0.3f}, "ground");
    square("far", {5, 5}, "ground");
    // The point lies in a, b and c, but b is on another layer. ElementsAre also fixes the order,
    // here the order of creation.
    EXPECT_THAT(physics.overlapPoint({0.2f, 0.1f}, "ground"), ::testing::ElementsAre(a, c));
    EXPECT_EQ(physics.overlapPoint({0.2f, 0.1f}).size(), 3u);
    EXPECT_TRUE(physics.overlapPoint({3, 3}).empty());
}

TEST_F(QueryTest, QueriesFollowMovesAfterSyncTransforms) {
    auto* a = square("a", {0, 0}, "ground");
    EXPECT_EQ(physics.overlapPoint({0, 0}).size(), 1u);
    a->gameObject().transform().localPosition = {10, 0};
    // The position is written straight into the transform, so the colliders are synced before the
    // next query. Checking both places shows that the old one was given up.
    physics.syncTransforms();
    EXPECT_TRUE(physics.overlapPoint({0, 0}).empty());
    EXPECT_EQ(physics.overlapPoint({10, 0}).size(), 1u);
}

}  // namespace
