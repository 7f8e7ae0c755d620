/*
 * Drives animators and a skeleton animation through a world in fixed frames and checks which state
 * they are in, how far along it is and what it does to the object's transform. The small builders
 * at the top make states and transitions with one condition each. Flags and triggers are set
 * between steps and take effect in the next one, so the tests step the world before they look at
 * the state.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

eng::AnimatorState state(const char* name, float length, bool loop = false) {
    eng::AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    return s;
}

// Carries no condition of its own; the three builders below each add one.
eng::AnimatorTransition transition(const char* from, const char* to) {
    eng::AnimatorTransition t;
    t.from = from;
    t.to = to;
    return t;
}
eng::AnimatorTransition onTrigger(const char* from, const char* to, const char* trigger) {
    auto t = transition(from, to);
    t.trigger = trigger;
    return t;
}
eng::AnimatorTransition onFlag(const char* from, const char* to, const char* flag, bool value) {
    auto t = transition(from, to);
    t.flag = flag;
    t.flagValue = value;
    return t;
}
eng::AnimatorTransition atEnd(const char* from, const char* to) {
    auto t = transition(from, to);
    t.atEnd = true;
    return t;
}

// A dialog that starts in its first state, shrinks away on "close" from whichever state it is in,
// and then moves on to "shown". The scale is set through index 1, so the order of the states
// matters twice.
eng::Animator& dialogAnimator(eng::GameObject& o) {
    auto* a = o.addComponent<eng::Animator>();
    a->states = {state("open", 0.3f), state("close", 0.5f), state("shown", 1.0f, true)};
    a->states[1].hasScale = true;
    a->states[1].scale = {0, 0, 1};
    a->transitions = {onTrigger("any", "close", "close"), atEnd("close", "shown")};
    return *a;
}

TEST(AnimatorTest, TriggerPlaysStateWithProgressAndShrinks) {
    eng::World world;
    eng::GameObject* d = world.createObject("Dialog");
    eng::Animator& a = dialogAnimator(*d);
    world.step(kFrame);
    EXPECT_EQ(a.currentState(), "open");
    a.setTrigger("close");
    world.step(kFrame);
    EXPECT_EQ(a.currentState(), "close");
    EXPECT_FALSE(a.isTriggerSet("close"));
    world.run(0.25f, kFrame);
    // 0.25 s of a 0.5 s state. The tolerance is smaller than one frame's share, 1/60 / 0.5 =
    // 0.033, so the step that entered the state must not have advanced it.
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 0.01f);
    EXPECT_NEAR(d->transform().localScale.get().x, 0.5f, 0.05f);
    world.run(0.25f, kFrame);
    EXPECT_EQ(d->transform().localScale, (eng::Vec3{0, 0, 1}));
    world.step(kFrame);  // end of "close" leads to "shown"
    EXPECT_EQ(a.currentState(), "shown");
}

TEST(AnimatorTest, FlagSlidesButtonAwayAndBack) {
    eng::World world;
    eng::GameObject* b = world.createObject("BtnShop");
    b->transform().localPosition = {1, 0, 0};
    auto* a = b->addComponent<eng::Animator>();
    a->states = {state("shown", 0.2f), state("hidden", 0.2f)};
    a->states[1].hasOffset = true;
    // The offset is added to the object's own place: {1, 0, 0} ends at {1, -3, 0}.
    a->states[1].offset = {0, -3, 0};
    // Flags are matched by name, so "hiden" must be spelled the same here and in setBool.
    a->transitions = {onFlag("any", "hidden", "hiden", true),
                      onFlag("hidden", "shown", "hiden", false)};
    a->setBool("hiden", true);
    world.run(0.3f, kFrame);
    EXPECT_EQ(a->currentState(), "hidden");
    EXPECT_EQ(b->transform().localPosition, (eng::Vec3{1, -3, 0}));
    // The flag is still true here, so this also shows that "any" does not enter the same state
    // again each frame, which would keep resetting the time.
    EXPECT_GT(a->normalizedTime(), 1.0f);  // keeps counting past the state's length
    a->setBool("hiden", false);
    world.run(0.3f, kFrame);
    EXPECT_EQ(a->currentState(), "shown");
    EXPECT_EQ(b->transform().localPosition, (eng::Vec3{1, 0, 0}));
}

TEST(AnimatorTest, ShowingAgainStartsFromTheEntryStateAndForgetsTriggers) {
    eng::World world;
    eng::GameObject* d = world.createObject("Dialog");
    eng::Animator& a = dialogAnimator(*d);
    a.setTrigger("close");
    world.step(kFrame);
    d->setActive(false);
    // Set while the object is hidden. Had it been kept, the step below would go to "close" instead
    // of staying in "open".
    a.setTrigger("close");
    d->setActive(true);
    world.step(kFrame);
    EXPECT_EQ(a.currentState(), "open");
    EXPECT_EQ(d->transform().localScale, (eng::Vec3{1, 1, 1}));
}

TEST(SkeletonAnimationTest, NewNameRestartsTime) {
    eng::World world;
    auto* s = world.createObject("Pig")->addComponent<eng::SkeletonAnimation>();
    s->animationName = "stand";
    world.run(1.0f, kFrame);
    EXPECT_NEAR(s->time(), 1.0f, 0.05f);
    s->animationName = "eat";
    world.step(kFrame);
    EXPECT_EQ(s->playing(), "eat");
    // The new name is noticed during the step, which restarts the time and then adds its own
    // frame. setAnimation below resets the time at once, even for the name already playing.
    EXPECT_NEAR(s->time(), kFrame, 1e-4f);
    s->setAnimation("eat", false);
    EXPECT_EQ(s->time(), 0.0f);
}

}  // namespace
