/*
 * Steps a World by hand with fixed frame times and checks the order of component callbacks, when
 * sequences resume or stop, and when destruction, delayed calls and scene loads take effect. Probe
 * writes its callbacks into a trace owned by the fixture and counts the steps of its sequence;
 * Holder carries a reference and a number through a spawn. A test sets up objects, advances the
 * world with step or run, then compares the trace, the counters or what the world still holds.
 * Requests such as destroy and loadScene are checked on both sides of a step, because they wait
 * for the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using eng::Sequence;

// Records what happens to it so tests can check order and cancellation.
struct Probe : eng::ComponentT<Probe> {
    static constexpr const char* kTypeName = "Probe";
    // Stays null until make() assigns it after addComponent has returned; note() drops anything
    // reported before that, and everything from a Probe added without make().
    std::vector<std::string>* trace = nullptr;
    int steps = 0;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // An entry is the object's name and the event, such as "a:start", so probes of several objects
    // can share one trace and still be told apart.
    void note(const std::string& s) {
        if (trace) trace->push_back(gameObject().name + ":" + s);
    }

    // Counts a step and then waits a second, n times over. countdown(3) counts at 0, 1 and 2
    // seconds and ends at 3, after its last wait; the closing note is reached only if no wait was
    // cut off.
    Sequence countdown(int n) {
        while (n-- > 0) {
            ++steps;
            co_await eng::wait(1.0f);
        }
        note("countdown done");
    }
};

struct Holder : eng::ComponentT<Holder> {
    static constexpr const char* kTypeName = "Holder";
    eng::Ref<eng::GameObject> target;
    int value = 0;
    // Both members go to the visitor by name; the spawn test expects both to arrive in the copy.
    void fields(eng::FieldVisitor& v) override {
        v("target", target);
        v("value", value);
    }
};

struct SchedulerTest : ::testing::Test {
    std::vector<std::string> trace;  // outlives the world: destruction callbacks write to it
    eng::World world;
    // The world owns the object and its probe, so the returned pointer must not be used once the
    // object has been destroyed.
    Probe* make(const std::string& name) {
        auto* o = world.createObject(name);
        auto* p = o->addComponent<Probe>();
        p->trace = &trace;
        return p;
    }
};

TEST_F(SchedulerTest, CallbacksFollowTheFrameOrder) {
    make("a");
    // Drops what was recorded while the object was being set up, so the comparison covers exactly
    // one frame.
    trace.clear();
    world.step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start", "a:update", "a:late"}));
}

TEST_F(SchedulerTest, SequenceRunsFirstStepAtOnceThenEverySecond) {
    Probe* p = make("a");
    p->startSequence(p->countdown(3));
    EXPECT_EQ(p->steps, 1);
    // Nine frames of 0.1 s end short of the one-second wait; the tenth, run below, completes it
    // and brings steps to 2.
    world.run(0.9f, 0.1f);
    EXPECT_EQ(p->steps, 1);
    world.run(0.1f, 0.1f);
    EXPECT_EQ(p->steps, 2);
    // The third step comes at 2 s and the last wait ends at 3 s, so the coroutine has finished and
    // no longer counts as running.
    world.run(2.0f, 0.1f);
    EXPECT_EQ(p->steps, 3);
    EXPECT_EQ(world.runningSequences(), 0);
}

TEST_F(SchedulerTest, DestroyedObjectsSequenceNeverResumes) {
    Probe* p = make("a");
    p->startSequence(p->countdown(5));
    world.destroy(&p->gameObject());
    EXPECT_EQ(world.runningSequences(), 1) << "destruction waits for the end of the frame";
    world.step(0.1f);
    EXPECT_EQ(world.runningSequences(), 0);
    world.run(3.0f, 0.1f);  // would touch freed memory under ASan if it resumed
}

TEST_F(SchedulerTest, DeactivationStopsSequencesAndStopOneLeavesOthers) {
    Probe* p = make("a");
    auto first = p->startSequence(p->countdown(5));
    p->startSequence(p->countdown(5));
    // The id singles out one of two sequences made by the same function on the same component; the
    // other runs on until the deactivation below.
    p->stopSequence(first);
    EXPECT_EQ(world.runningSequences(), 1);
    p->gameObject().setActive(false);
    EXPECT_EQ(world.runningSequences(), 0);
    // With "disable" as the last entry, neither sequence went on to write its "countdown done"
    // afterwards.
    EXPECT_EQ(trace.back(), "a:disable");
}

// Running means neither finished, stopped nor ended by deactivation; the slot form already
// knows its id in the first step, and a copy of the component runs nothing.
TEST_F(SchedulerTest, ASequenceSaysWhetherItIsStillRunning) {
    Probe* p = make("a");
    eng::SequenceId short_, stopped, hidden;
    bool seenInFirstStep = false;
    // The captures of a coroutine lambda live in the lambda object, not in the coroutine's frame,
    // so selfAware must stay in scope for as long as its sequence can resume.
    auto selfAware = [&]() -> Sequence {
        seenInFirstStep = p->sequenceRunning(short_);
        co_await eng::wait(0.5f);
    };
    // Taking the id from the return value would leave short_ at its default during the first step,
    // and the lookup inside selfAware would answer false.
    p->startSequence(short_, selfAware());
    EXPECT_TRUE(seenInFirstStep);
    stopped = p->startSequence(p->countdown(5));
    p->startSequence(hidden, p->countdown(5));
    EXPECT_FALSE(p->sequenceRunning(eng::SequenceId{}));
    p->stopSequence(stopped);
    EXPECT_FALSE(p->sequenceRunning(stopped));
    EXPECT_TRUE(p->sequenceRunning(short_));
    // 0.6 s is past the 0.5 s wait of short_ but still within the first one-second wait of hidden,
    // so only one of them has ended.
    world.run(0.6f, 0.1f);
    EXPECT_FALSE(p->sequenceRunning(short_)) << "finished";
    EXPECT_TRUE(p->sequenceRunning(hidden));
    eng::GameObject* copy = world.spawn(p->gameObject());
    EXPECT_FALSE(copy->getComponent<Probe>()->sequenceRunning(hidden));
    p->gameObject().setActive(false);
    EXPECT_FALSE(p->sequenceRunning(hidden));
}

// Waiting sequences are kept by wake time, yet those due in one frame resume in the order they
// started, whatever they waited for; one stopped by an earlier one that frame does not resume.
TEST_F(SchedulerTest, SequencesDueTogetherResumeInStartOrder) {
    Probe* p = make("a");
    std::vector<std::string> order;
    eng::SequenceId doomed;
    // The name is taken by value, so the coroutine keeps its own copy across the wait. Negative
    // seconds choose the next-frame wait; a waiter with stops set records itself first and then
    // stops whatever doomed refers to at that moment.
    auto waiter = [&](std::string name, float seconds, bool unscaled, bool stops) -> Sequence {
        if (seconds < 0)
            co_await eng::nextFrame();
        else if (unscaled)
            co_await eng::waitUnscaled(seconds);
        else
            co_await eng::wait(seconds);
        order.push_back(name);
        if (stops) p->stopSequence(doomed);
    };
    p->startSequence(waiter("slow", 0.3f, false, false));
    p->startSequence(waiter("frame", -1, false, false));
    p->startSequence(waiter("stopper", 0.3f, true, true));
    doomed = p->startSequence(waiter("stopped", 0.05f, false, false));
    p->startSequence(waiter("quick", 0.05f, false, false));
    // The stopper needs 0.3 s, so doomed is still free to resume in this frame. "frame" comes
    // first because it was started first, not because of the length of its wait.
    world.step(0.1f);  // due: frame, stopped, quick
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "stopped", "quick"}));
    order.clear();
    // Started at 0.1 s with a 0.2 s wait, it falls due at 0.3 s along with slow and stopper. Being
    // the last started, it comes after stopper, which has stopped it by then.
    doomed = p->startSequence(waiter("stopped later", 0.2f, false, false));
    world.run(0.3f, 0.1f);  // slow, stopper and "stopped later" fall due in the same frame
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "stopper"}));
    EXPECT_EQ(world.runningSequences(), 0);
}

TEST_F(SchedulerTest, DestructionIsDeferredAndTakesChildren) {
    Probe* parent = make("parent");
    Probe* child = make("child");
    child->gameObject().setParent(&parent->gameObject());
    // The Ref turns false once its object is gone, so it can be tested after the frame in which a
    // raw pointer would dangle.
    eng::Ref<eng::GameObject> childRef(&child->gameObject());
    world.step(0.1f);
    trace.clear();
    world.destroy(&parent->gameObject());
    EXPECT_TRUE(childRef);
    world.step(0.1f);
    EXPECT_FALSE(childRef);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "child:destroy"), trace.end());
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(SchedulerTest, DelayedDestroyAndInvoke) {
    Probe* p = make("a");
    int calls = 0;
    p->invoke(0.5f, [&] { ++calls; });
    world.destroy(&p->gameObject(), 1.0f);
    // At 0.6 s the call due at 0.5 s has run while the object, due to go at 1.0 s, is still a
    // root; the next run reaches 1.1 s.
    world.run(0.6f, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.roots().size(), 1u);
    world.run(0.5f, 0.1f);
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(SchedulerTest, SpawnCopiesHierarchyAndRedirectsInnerReferences) {
    auto tmpl = std::make_unique<eng::GameObject>("pop");
    auto inner = std::make_unique<eng::GameObject>("icon");
    // Taken before the move below, which leaves inner empty; the holder's target needs the child's
    // address.
    eng::GameObject* innerRaw = inner.get();
    tmpl->adoptChildForCopy(std::move(inner));
    auto* h = tmpl->addComponent<Holder>();
    h->target.reset(innerRaw);
    h->value = 7;
    eng::GameObject* t = world.addTemplate("pop", std::move(tmpl));

    eng::GameObject* copy = world.spawn(*t, {3, 4, 0});
    auto* hc = copy->getComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->value, 7);
    // The template's target is its own child, so the copy's target must be the copy's child and
    // not the template's.
    EXPECT_EQ(hc->target.get(), copy->child(0));
    EXPECT_EQ(copy->transform().position(), (eng::Vec3{3, 4, 0}));
}

TEST_F(SchedulerTest, SceneLoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
    int built = 0;
    world.registerScene("Loading", [&](eng::World& w) {
        ++built;
        w.createObject("fresh");
    });
    world.registerScene("GamePlay", [&](eng::World& w) { w.createObject("farm"); });
    Probe* kept = make("client");
    world.keepAcrossLoads(&kept->gameObject());
    make("old");
    // Scenes are numbered from 0 in the order of registration, so 1 is "GamePlay"; built staying 0
    // shows that "Loading" was not built instead. The call only requests the load, which is why
    // "old" can still be found before the step.
    EXPECT_TRUE(world.loadScene(1));
    EXPECT_NE(world.findByName("old"), nullptr);
    world.step(0.1f);
    EXPECT_EQ(world.findByName("old"), nullptr);
    EXPECT_NE(world.findByName("client"), nullptr);
    EXPECT_NE(world.findByName("farm"), nullptr);
    EXPECT_EQ(world.activeScene(), "GamePlay");
    EXPECT_FALSE(world.loadScene("Nowhere"));
    EXPECT_EQ(built, 0);
}

}  // namespace

namespace {
// No step runs between adding the Probe and replacing its scene, so its start() is still due when
// it is freed; the step afterwards would reach it if the world still had it queued.
TEST(WorldLifetime, LoadingASceneBeforeTheFirstFrameFreesUnstartedObjectsSafely) {
    eng::World world;
    world.registerScene("Next", [](eng::World& w) { w.createObject("next"); });
    world.createObject("old")->addComponent<Probe>();
    ASSERT_TRUE(world.loadSceneNow("Next"));  // under ASan: no use of the freed component
    world.step(0.1f);
    EXPECT_NE(world.findByName("next"), nullptr);
}
}  // namespace
