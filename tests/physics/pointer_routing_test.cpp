/*
 * Checks how queued pointer, key and text events are shared out between the screen layer and the
 * world objects under the pointer. A test pushes events, runs a frame to have them handled, then
 * compares two logs: layer.calls holds what the screen layer got, and trace holds what the
 * objects' Recorder components got. The eng::Input queries are read between frames, because
 * answers such as pointerPressed hold for one frame while pointerHeld lasts until the release.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "input_fixture.h"
#include "recorder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Recorder;

struct PointerRoutingTest : testing_support::InputFixture {
    eng::GameObject* tappable(const std::string& name, eng::Vec3 at) {
        auto* o = world.createObject(name);
        o->transform().localPosition = at;
        o->addComponent<eng::BoxCollider2D>();
        // The recorders of a test share one trace, so it also shows the order of calls across
        // objects. A Recorder whose trace stays null writes nothing, so an assertion on the trace
        // would miss its calls.
        o->addComponent<Recorder>()->trace = &trace;
        return o;
    }
};

TEST_F(PointerRoutingTest, AScreenControlInFrontCatchesThePressAndWorldObjectsGetNothing) {
    tappable("plot", {0, 0});
    eng::Vec2 p = screenOf({0, 0});
    // A 20 by 20 control centred on the press point. The later move of 200 to the right ends 190
    // past its edge.
    layer.controls = {p.x - 10, p.y - 10, 20, 20};

    push(eng::PointerPressed{p});
    frame();
    EXPECT_TRUE(eng::Input::isPointerOverScreenControl(world));
    EXPECT_TRUE(eng::Input::pressCaughtByScreen(world));
    layer.controls = {};  // the control going away mid-press changes nothing
    push(eng::PointerMoved{p + eng::Vec2{200, 0}});
    push(eng::PointerReleased{p + eng::Vec2{200, 0}});
    frame();

    // The press settles who gets the whole gesture: the move and the release still go to the
    // layer, although by then no control is left and the pointer is far away.
    EXPECT_THAT(layer.calls, ElementsAre("pressed", "moved", "released"));
    EXPECT_THAT(trace, IsEmpty());
    // Unlike the routing, this query goes by the controls that exist now, and there are none.
    EXPECT_FALSE(eng::Input::isPointerOverScreenControl(world));
}

// Every component of a tapped object asks whether the pointer is over a control, on the press
// and on the release: the screen is hit-tested once for each, however many ask.
struct AsksAboutTheScreen : eng::ComponentT<AsksAboutTheScreen> {
    static constexpr const char* kTypeName = "AsksAboutTheScreen";
    std::vector<bool> answers;
    void onPointerDown(const eng::PointerEvent&) override { ask(); }
    void onPointerUp(const eng::PointerEvent&) override { ask(); }
    void ask() { answers.push_back(eng::Input::isPointerOverScreenControl(world())); }
};

TEST_F(PointerRoutingTest, ATapHitTestsTheScreenOnceOnPressAndOnceOnRelease) {
    eng::GameObject* plot = tappable("plot", {0, 0});
    auto* first = plot->addComponent<AsksAboutTheScreen>();
    auto* second = plot->addComponent<AsksAboutTheScreen>();
    const eng::Vec2 p = screenOf({0, 0});
    // The release lands on a control that appeared meanwhile: the release's answer is its own.
    push(eng::PointerPressed{p});
    frame();
    layer.controls = {p.x - 10, p.y - 10, 20, 20};
    push(eng::PointerReleased{p});
    frame();
    // Two components ask on each of two events, so four questions share two hit tests.
    EXPECT_EQ(layer.hitTests, 2);
    // No control existed at the press, hence false; one covers the point at the release, hence
    // true. An answer kept from the press would give false twice.
    for (auto* asker : {first, second}) EXPECT_THAT(asker->answers, ElementsAre(false, true));
    EXPECT_TRUE(eng::Input::isPointerOverScreenControl(world));
    EXPECT_EQ(layer.hitTests, 2) << "asked again within the frame of the release";
    // A frame without events is enough to drop the kept answer.
    frame();
    EXPECT_TRUE(eng::Input::isPointerOverScreenControl(world));
    EXPECT_EQ(layer.hitTests, 3) << "a new frame asks the screen again";
}

TEST_F(PointerRoutingTest, DownDragAndUpGoToTheObjectThatGotTheDown) {
    tappable("plot", {0, 0});
    tappable("neighbour", {3, 0});
    eng::Vec2 p = screenOf({0, 0});

    push(eng::PointerPressed{p});
    frame();
    EXPECT_TRUE(eng::Input::pointerPressed(world));
    EXPECT_TRUE(eng::Input::pointerHeld(world));
    push(eng::PointerMoved{p + eng::Vec2{4, 0}});  // under the drag threshold
    push(eng::PointerMoved{screenOf({3, 0})});     // over the neighbour
    frame();
    EXPECT_FALSE(eng::Input::pointerPressed(world));
    push(eng::PointerReleased{screenOf({3, 0})});
    frame();
    EXPECT_TRUE(eng::Input::pointerReleased(world));
    EXPECT_FALSE(eng::Input::pointerHeld(world));

    // The short move gives a plain drag. The long one crosses the threshold, so begin comes just
    // before its own drag. At the release, end precedes up. The neighbour gets nothing, although
    // the pointer is over it when the press ends.
    EXPECT_THAT(trace, ElementsAre("plot down", "plot drag", "plot begin", "plot drag", "plot end",
                                   "plot up"));
    EXPECT_THAT(layer.calls, IsEmpty());
}

TEST_F(PointerRoutingTest, TheColliderNearestTheCameraWinsAndLaterOnesBreakTies) {
    // Smaller z is nearer the camera here, so the two objects at z 1 beat the ground at 5, and the
    // balloon wins the tie because it was created after the house. The object at -20 has the
    // smallest z and was created last, so it would win if objects behind the camera were not left
    // out.
    tappable("ground", {0, 0, 5});
    tappable("house", {0, 0, 1});
    tappable("balloon", {0, 0, 1});
    tappable("behind camera", {0, 0, -20});
    push(eng::PointerPressed{screenOf({0, 0})});
    push(eng::PointerReleased{screenOf({0, 0})});
    frame();
    EXPECT_THAT(trace, ElementsAre("balloon down", "balloon up"));
}

TEST_F(PointerRoutingTest, AnObjectDestroyedMidPressGetsNoMoreCalls) {
    auto* plot = tappable("plot", {0, 0});
    push(eng::PointerPressed{screenOf({0, 0})});
    frame();
    // The object goes away while it holds the press, and a frame runs before the next events, so
    // the move and release must cope with a target that no longer exists.
    world.destroy(plot);
    frame();
    push(eng::PointerMoved{screenOf({1, 0})});
    push(eng::PointerReleased{screenOf({1, 0})});
    frame();
    EXPECT_THAT(trace, ElementsAre("plot down"));
}

TEST_F(PointerRoutingTest, OnlyTheFirstFingerDrivesThePointer) {
    tappable("plot", {0, 0});
    // The second value identifies the finger. Finger 1 counts as a touch, but neither its press
    // nor its move shifts the pointer position from where finger 0 went down.
    push(eng::PointerPressed{screenOf({0, 0}), 0});
    push(eng::PointerPressed{screenOf({2, 0}), 1});
    push(eng::PointerMoved{screenOf({2, 1}), 1});
    frame();
    EXPECT_EQ(eng::Input::touchCount(world), 2);
    EXPECT_EQ(eng::Input::pointerPosition(world), screenOf({0, 0}));
    push(eng::PointerReleased{screenOf({2, 1}), 1});
    frame();
    // Lifting finger 1 does not end the press that finger 0 still holds, so the plot sees no up.
    EXPECT_TRUE(eng::Input::pointerHeld(world));
    EXPECT_THAT(trace, ElementsAre("plot down"));
}

TEST_F(PointerRoutingTest, KeysAndTextReachTheScreenLayer) {
    push(eng::KeyPressed{eng::Key::Back});
    push(eng::TextEntered{"xin chào"});
    frame();
    EXPECT_TRUE(eng::Input::backPressed(world));
    EXPECT_TRUE(eng::Input::backHeld(world));
    EXPECT_EQ(eng::Input::textEntered(world), "xin chào");
    // With no new events the one-frame backPressed lapses, while backHeld stays true until the key
    // is released.
    frame();
    EXPECT_FALSE(eng::Input::backPressed(world));
    EXPECT_TRUE(eng::Input::backHeld(world));
    push(eng::KeyReleased{eng::Key::Back});
    frame();
    EXPECT_FALSE(eng::Input::backHeld(world));
    // The exact match also shows that the key release is not passed on to the layer.
    EXPECT_THAT(layer.calls, ElementsAre("key back", "text xin chào"));
}

// This world has no input set up, so the queries must fall back to neutral answers. For the pinch
// that is 1, a factor that changes nothing when multiplied in.
TEST(InputWithoutAnInstance, QueriesAnswerNothingHappening) {
    eng::World world;
    EXPECT_FALSE(eng::Input::pointerHeld(world));
    EXPECT_FALSE(eng::Input::backPressed(world));
    EXPECT_EQ(eng::Input::pinchScale(world), 1.0f);
    EXPECT_FALSE(eng::Input::isPointerOverScreenControl(world));
}

}  // namespace
