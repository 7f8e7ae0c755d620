/*
 * Checks which overlap callbacks two box colliders receive, and in what order. Boxes write their
 * stay and exit calls into one shared trace, and a test compares that trace after a frame of one
 * fixed step. A pair reports only when a rigidbody belongs to one side, on the collider's object
 * or a parent. The later tests end pairs in various ways, also from inside a callback, and move
 * colliders that have no body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "recorder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Recorder;

struct OverlapTest : ::testing::Test {
    std::vector<std::string> trace;  // outlives the world: exits during teardown write to it
    eng::World world;
    // Declared after world because its initializer installs into it.
    eng::Physics2D& physics = world.install<eng::Physics2D>();

    // The position is local, so with a parent it is an offset from that parent. The world owns the
    // returned object.
    eng::GameObject* box(const std::string& name, eng::Vec3 at, bool body,
                         eng::GameObject* parent = nullptr) {
        auto* o = world.createObject(name, parent);
        o->transform().localPosition = at;
        o->addComponent<eng::BoxCollider2D>();
        if (body) o->addComponent<eng::Rigidbody2D>();
        o->addComponent<Recorder>()->trace = &trace;
        return o;
    }
    // One frame holding exactly one fixed step.
    std::vector<std::string> step() {
        // Cleared first, so the result holds the calls of this step alone.
        trace.clear();
        world.step(eng::Time::fixedDeltaTime);
        return trace;
    }
};

TEST_F(OverlapTest, StaysEveryStepInRegistrationOrderAndExitsOnceOnSeparation) {
    auto* mover = box("mover", {0, 0}, true);
    box("left", {-0.5f, 0}, false);
    box("right", {0.5f, 0}, false);

    // left was created before right, so its pair reports first; within a pair the side with the
    // body comes first.
    auto stays =
        ElementsAre("mover stay left", "left stay mover", "mover stay right", "right stay mover");
    EXPECT_THAT(step(), stays);
    EXPECT_THAT(step(), stays);
    EXPECT_EQ(physics.overlappingPairs(), 2u);

    // At -0.6 mover is 0.1 from left but 1.1 from right. The exit is expected ahead of the stay,
    // although the left pair is the older one.
    mover->transform().localPosition = {-0.6f, 0};  // still over left, clear of right
    EXPECT_THAT(step(), ElementsAre("mover exit right", "right exit mover", "mover stay left",
                                    "left stay mover"));
    mover->transform().localPosition = {10, 0};
    EXPECT_THAT(step(), ElementsAre("mover exit left", "left exit mover"));
    EXPECT_THAT(step(), IsEmpty());
}

TEST_F(OverlapTest, PairsWithoutABodyNeverReport) {
    box("plot", {0, 0}, false);
    box("square", {0.3f, 0}, false);
    // Two colliders of one body do not report each other either.
    auto* building = box("building", {5, 0}, true);
    // The offset puts part at world x 5.2, well over its parent's collider, so only the shared
    // body keeps the two silent.
    box("part", {0.2f, 0}, false, building);

    EXPECT_THAT(step(), IsEmpty());
    EXPECT_EQ(physics.overlappingPairs(), 0u);
}

TEST_F(OverlapTest, BodyAddedAndRemovedAtRunTime) {
    auto* tool = box("tool", {0, 0}, false);
    box("plot", {0.5f, 0}, false);
    EXPECT_THAT(step(), IsEmpty());

    // Nothing moves here: the boxes overlapped already, and gaining a body is enough to start the
    // pair.
    auto* body = tool->addComponent<eng::Rigidbody2D>();
    EXPECT_THAT(step(), ElementsAre("tool stay plot", "plot stay tool"));

    // Losing the body ends the pair with an exit on both sides, though the shapes still overlap.
    world.destroyComponent(body);
    EXPECT_THAT(step(), ElementsAre("tool exit plot", "plot exit tool"));
    EXPECT_THAT(step(), IsEmpty());
}

TEST_F(OverlapTest, ABodyOnAParentCountsForColliderChildren) {
    // seed has the body but no collider, so the calls carry the name of the child tip and not that
    // of seed.
    auto* seed = world.createObject("seed");
    seed->addComponent<eng::Rigidbody2D>();
    box("tip", {0, 0}, false, seed);
    box("plot", {0.5f, 0}, false);
    EXPECT_THAT(step(), ElementsAre("tip stay plot", "plot stay tip"));
}

// Disabling a collider leaves its object active, so both sides still hear the exit. A deactivated
// or destroyed object hears nothing, and only the other side gets its exit.
enum class Ending { DisableCollider, Deactivate, Destroy };
struct EndingCase {
    const char* name;
    Ending ending;
    // True makes tool, the box with the body, the side that leaves; false makes it plot.
    bool onBodySide;
    std::vector<std::string> expected;  // calls in the frame the pair ends
};
// Lets a failing case be printed by its name.
void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

struct OverlapEndingTest : OverlapTest, ::testing::WithParamInterface<EndingCase> {};

TEST_P(OverlapEndingTest, EachLiveSideGetsOneExitAndTheLeavingOneNothingMore) {
    const EndingCase& c = GetParam();
    auto* tool = box("tool", {0, 0}, true);
    auto* plot = box("plot", {0.5f, 0}, false);
    // Forms the pair; without this step there would be nothing to exit from.
    step();
    eng::GameObject* leaving = c.onBodySide ? tool : plot;

    trace.clear();
    switch (c.ending) {
        case Ending::DisableCollider:
            leaving->getComponent<eng::BoxCollider2D>()->setEnabled(false);
            break;
        case Ending::Deactivate:
            leaving->setActive(false);
            break;
        case Ending::Destroy:
            world.destroy(leaving);
            break;
    }
    // Steps the world directly because step() would clear the trace, and with it any exit already
    // delivered by the change above.
    world.step(eng::Time::fixedDeltaTime);
    EXPECT_EQ(trace, c.expected);
    // Further steps would reveal a repeated exit or a late stay.
    for (int i = 0; i < 3; ++i) EXPECT_THAT(step(), IsEmpty());
    EXPECT_EQ(physics.overlappingPairs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, OverlapEndingTest,
    ::testing::Values(EndingCase{"DisabledStaticCollider",
                                 Ending::DisableCollider,
                                 false,
                                 {"tool exit plot", "plot exit tool"}},
                      EndingCase{"DisabledBodyCollider",
                                 Ending::DisableCollider,
                                 true,
                                 {"tool exit plot", "plot exit tool"}},
                      EndingCase{
                          "DeactivatedStatic", Ending::Deactivate, false, {"tool exit plot"}},
                      EndingCase{"DeactivatedBody", Ending::Deactivate, true, {"plot exit tool"}},
                      // Destruction is marked at once and done at the end of the frame: the frame's
                      // step already leaves the doomed side out.
                      EndingCase{"DestroyedStatic", Ending::Destroy, false, {"tool exit plot"}},
                      EndingCase{"DestroyedBody", Ending::Destroy, true, {"plot exit tool"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A callback that disables the other collider mid-step: the pair ends there, with one exit per
// side, and no stay reaches it afterwards.
struct Disabler : eng::ComponentT<Disabler> {
    static constexpr const char* kTypeName = "Disabler";
    void onOverlapStay(eng::Collider2D& other) override { other.setEnabled(false); }
};

TEST_F(OverlapTest, DisablingTheOtherColliderFromACallbackEndsThePairAtOnce) {
    auto* tool = box("tool", {0, 0}, true);
    tool->addComponent<Disabler>();
    box("plot", {0.5f, 0}, false);
    // The stay on tool disables plot before plot's own turn, so "plot stay tool" is missing and
    // both exits follow within the same step.
    EXPECT_THAT(step(), ElementsAre("tool stay plot", "tool exit plot", "plot exit tool"));
    EXPECT_THAT(step(), IsEmpty());
}

struct SelfDestroyer : eng::ComponentT<SelfDestroyer> {
    static constexpr const char* kTypeName = "SelfDestroyer";
    // This only marks the object, which exists until the end of the frame, so the callback can
    // return into it.
    void onOverlapStay(eng::Collider2D&) override { world().destroy(&gameObject()); }
};

TEST_F(OverlapTest, DestroyingThePairFromItsOwnCallbackIsSafe) {
    auto* seed = box("seed", {0, 0}, true);
    seed->addComponent<SelfDestroyer>();
    box("plot", {0.5f, 0}, false);
    // Two fixed steps in one frame: the doomed seed takes no part in the second one.
    trace.clear();
    // The first step delivers both stays, since seed is merely marked during it. The second leaves
    // seed out, so plot alone gets an exit.
    world.step(2 * eng::Time::fixedDeltaTime);
    EXPECT_THAT(trace, ElementsAre("seed stay plot", "plot stay seed", "plot exit seed"));
    EXPECT_THAT(step(), IsEmpty());
}

}  // namespace

// Still colliders keep their shapes between steps: every way one comes to another place (its
// own move, a parent's, a new parent, a changed shape) must reach the next step.
struct StillColliderMove {
    const char* name;
    // Receives both the plot and its parent; each case changes just one of them.
    std::function<void(eng::GameObject& plot, eng::GameObject& holder)> move;
};

class StillColliderMoveTest : public OverlapTest,
                              public ::testing::WithParamInterface<StillColliderMove> {};

// The plot has no body and starts out of reach under a holder at x 10. Each move must bring it
// over the tool at the origin by the very next step.
TEST_P(StillColliderMoveTest, ReachesTheNextStep) {
    box("tool", {0, 0}, true);
    auto* holder = world.createObject("holder");
    holder->transform().localPosition = {10, 0};
    auto* plot = box("plot", {0, 0}, false, holder);
    // This step lets physics take in the plot's shape at its old place; without it a stale shape
    // could not show up below.
    EXPECT_THAT(step(), IsEmpty());

    GetParam().move(*plot, *holder);
    EXPECT_THAT(step(), ElementsAre("tool stay plot", "plot stay tool"));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StillColliderMoveTest,
    ::testing::Values(StillColliderMove{"itself",
                                        [](eng::GameObject& plot, eng::GameObject&) {
                                            // Local -9.5 under the holder at 10 gives world x 0.5.
                                            plot.transform().localPosition = {-9.5f, 0};
                                        }},
                      StillColliderMove{"itsParent",
                                        [](eng::GameObject&, eng::GameObject& holder) {
                                            holder.transform().localPosition = {0.5f, 0};
                                        }},
                      StillColliderMove{"aScaledParent",
                                        [](eng::GameObject&, eng::GameObject& holder) {
                                            // The holder stays at 10, but the plot grows thirty
                                            // times as wide around that point and so reaches x 0.
                                            holder.transform().localScale = {30, 1, 1};
                                        }},
                      StillColliderMove{"aNewParent",
                                        [](eng::GameObject& plot, eng::GameObject&) {
                                            // False keeps the local position rather than the world
                                            // one, so the plot jumps from world x 10 to 0.
                                            plot.setParent(
                                                nullptr, false);  // its local {0, 0} is the tool's
                                        }},
                      StillColliderMove{"aWiderShape",
                                        [](eng::GameObject& plot, eng::GameObject&) {
                                            auto* c = plot.getComponent<eng::BoxCollider2D>();
                                            c->size = {30, 1};
                                            // size is a plain field, so the collider has to be
                                            // told of the change. Centred on 10 and 30 wide, it
                                            // now spans -5 to 25.
                                            c->shapeChanged();
                                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapTest, CollidersFarOutsideTheFarmStillMeet) {
    // Parked far away: outside the grid's dense cells, in its hashed ones.
    auto* tool = box("tool", {1e6f, -1e6f}, true);
    // Floats near 1e6 are 0.0625 apart, so the half unit offset survives exactly.
    box("far", {1e6f + 0.5f, -1e6f}, false);
    box("near", {0.5f, 0}, false);
    EXPECT_THAT(step(), ElementsAre("tool stay far", "far stay tool"));
    // One move takes tool from the far cells to the near ones: the old pair must end and the new
    // one start in the same step.
    tool->transform().localPosition = {0, 0};
    EXPECT_THAT(step(),
                ElementsAre("tool exit far", "far exit tool", "tool stay near", "near stay tool"));
}
