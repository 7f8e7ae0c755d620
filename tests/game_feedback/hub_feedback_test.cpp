/*
 * Calls the hub's feedback helpers directly and checks what they put into the world: floating
 * texts, effects and harvest pops. A pop is one object with three children: the flying product
 * icon, the star and an optional bonus. The kind string given to the helper decides which of them
 * show, with which sprite and on which layer. Lifetimes are checked from both sides, by stepping
 * to just before and just after the expected moment, with an eng::Ref telling whether the object
 * still exists.
 */
#include <optional>

#include "feedback_fixture.h"
#include "game/core/feedback/gem_fly.h"
#include "game/land/odat_controll.h"
#include "game/production/mouse_down_convat.h"

namespace velmora_test {
namespace {

using HubFeedbackTest = FeedbackWorld;

// The text template nests its parts: root, then the canvas that carries scale and layer, then the
// label.
eng::GameObject* canvasOf(eng::GameObject& text) {
    return text.child(0);
}

struct TextCase {
    bool checkCanvas;
    const char* layer;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.layer;
}
class FloatingTextTest : public FeedbackWorld, public ::testing::WithParamInterface<TextCase> {};

// At camera size 4.5 the canvas must be 1.6 times as large as in the template. The template's own
// scale is read first, so the test does not depend on the number stored in the content.
TEST_P(FloatingTextTest, ScalesByCameraSizeAndPicksItsLayer) {
    eng::Camera::of(world).orthographicSize = 4.5f;
    const eng::Vec3 templateScale = canvasOf(*hub->feedback.objText)->transform().localScale;

    eng::Ref<eng::GameObject> text =
        hub->feedback.showObjText({2, 1, 7}, "Khong du tien", GetParam().checkCanvas);

    ASSERT_TRUE(text);
    // x and y are kept, while the requested z of 7 becomes 0.
    EXPECT_EQ(text->transform().position(), (eng::Vec3{2, 1, 0}));
    eng::GameObject& canvas = *canvasOf(*text);
    EXPECT_FLOAT_EQ(canvas.transform().localScale.get().x, templateScale.x * 1.6f);
    EXPECT_FLOAT_EQ(canvas.transform().localScale.get().y, templateScale.y * 1.6f);
    EXPECT_EQ(canvas.getComponent<eng::Canvas>()->sortingLayer, GetParam().layer);
    EXPECT_EQ(canvas.child(0)->getComponent<eng::UILabel>()->text, "Khong du tien");

    // The text lives for two seconds: still there at 1.9 s, gone by 2.05 s.
    runFor(1.9f);
    EXPECT_TRUE(text);
    runFor(0.15f);
    EXPECT_FALSE(text);
}
INSTANTIATE_TEST_SUITE_P(Layers, FloatingTextTest,
                         ::testing::Values(TextCase{true, "Canvas"}, TextCase{false, "Default"}),
                         [](const auto& info) { return std::string(info.param.layer); });

// At this camera size the text box (5.2 x 0.9) is kept whole inside the 21.33 x 12 view, with
// room above it for the template's rise of 1.2.
TEST_F(HubFeedbackTest, FloatingTextsStayInsideTheScreen) {
    struct Case {
        eng::Vec3 at, shown;
    };
    // The limits follow from half the view less half the box: 10.667 - 2.6 = 8.0667 sideways and 6
    // - 0.45 = 5.55 at the bottom. At the top the rise comes off as well: 5.55 - 1.2 = 4.35.
    const Case cases[] = {
        {{2, 3, 0}, {2, 3, 0}},                  // well inside: where it was asked
        {{-10.5f, 0, 0}, {-8.0667f, 0, 0}},      // left edge
        {{11, -5.9f, 0}, {8.0667f, -5.55f, 0}},  // bottom right corner
        {{0, 6, 0}, {0, 4.35f, 0}},              // top edge, less the rise
    };
    eng::Camera::of(world).orthographicSize = 6.0f;
    eng::Camera::of(world).position = {0, 0, -10};
    for (const Case& c : cases) {
        // No frame is stepped before the position is read, so the text has not begun to rise.
        eng::GameObject* text = hub->feedback.showObjText(c.at, "Not enough gold", false);
        const eng::Vec3 at = text->transform().position();
        EXPECT_NEAR(at.x, c.shown.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(at.y, c.shown.y, 1e-3f) << c.at.x << "," << c.at.y;
    }
}

TEST_F(HubFeedbackTest, EffectLeavesAfterOneAndAHalfSeconds) {
    eng::Ref<eng::GameObject> effect = hub->feedback.playEff(1, {1, 1, 0});
    ASSERT_TRUE(effect);
    runFor(1.45f);
    EXPECT_TRUE(effect);
    runFor(0.1f);
    EXPECT_FALSE(effect);
    EXPECT_EQ(hub->feedback.playEff(9, {0, 0, 0}), nullptr);  // no such effect: nothing happens
}

// With sound off the effect is still created and shown; only its audio source is muted.
TEST_F(HubFeedbackTest, EffectIsSilentWhenSoundIsOff) {
    Until::flags(world).onSound = false;
    eng::GameObject* effect = hub->feedback.playEff(5, {0, 0, 0});
    EXPECT_TRUE(effect->getComponent<eng::AudioSource>()->mute);
}

// Expected state of one pop child: shown or not, and the sprite of its icon when it matters.
struct Child {
    bool shown;
    std::optional<std::string> sprite = std::nullopt;
};
// One kind of pop and what it must look like. Only the icon's layer has a default, since a single
// kind departs from "move".
struct KindCase {
    const char* nameObj;
    int idsp;
    Child child0, child1;
    std::optional<Child> child2;  // unset: decided by the bonus draw
    const char* iconLayer = "move";
};
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.nameObj;
}
class PopKindTest : public FeedbackWorld, public ::testing::WithParamInterface<KindCase> {};

// Sets up each possible source of a product picture at once, the clicked plot, the clicked animal
// and the catalogue, so that a kind reading the wrong one shows the wrong sprite. Plot and animal
// stay inactive because only their fields matter here.
TEST_P(PopKindTest, ConfiguresChildrenByKind) {
    eng::GameObject* plot = world.createObject("Plot");
    plot->setActive(false);
    plot->addComponent<OdatControll>()->idCay = 2;
    hub->land.objOdatclick.set(plot->getComponent<OdatControll>());
    eng::GameObject* animal = world.createObject("Animal");
    animal->setActive(false);
    animal->addComponent<MouseDownConvat>()->sanpham = eng::SpriteRef{"egg"};
    hub->pens.mouseDownConvat.set(animal->getComponent<MouseDownConvat>());
    SoundController& sound = spawnSoundController();
    eng::GameObject* source = world.createObject("Source");
    source->transform().setPosition({5, -2, 0});
    const KindCase& k = GetParam();

    eng::GameObject* pop = hub->feedback._sinhObjThuhoach(*source, k.idsp, k.nameObj);

    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->transform().position(), (eng::Vec3{5, -2, 0}));
    // The pop itself starts sound 3, whatever its kind.
    EXPECT_TRUE(sound.SoundAudio[3]->isPlaying());
    auto check = [&](std::size_t i, const Child& want) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pop->child(i)->activeSelf(), want.shown);
        if (want.sprite) {
            EXPECT_EQ(pop->child(i)->child(0)->getComponent<eng::SpriteRenderer>()->sprite().name,
                      *want.sprite);
        }
    };
    check(0, k.child0);
    check(1, k.child1);
    // Left unchecked for the factory, where a random draw decides whether the bonus shows.
    if (k.child2) check(2, *k.child2);
    EXPECT_EQ(pop->child(0)->child(0)->getComponent<eng::SpriteRenderer>()->sortingLayer(),
              k.iconLayer);

    eng::Ref<eng::GameObject> alive = pop;
    // A pop is removed after five seconds: present at 4.9 s, gone by 5.05 s.
    runFor(4.9f);
    EXPECT_TRUE(alive);
    runFor(0.15f);
    EXPECT_FALSE(alive);
}

// The sprites the template brings along. Finding them unchanged shows that the helper left that
// child's picture alone.
const Child kTemplateStar{true, "shape/star"};
const Child kTemplateBonus{false, "shape/coin"};
// The item id passed in counts only for "nhamay" and "vatphamcv". "caytrong" shows icon 2 from the
// plot's idCay, "convat" the animal's own sprite, and "momap" pictures 7 and 3 from the hub's
// idThuocno and idCua, although all three are given 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PopKindTest,
    ::testing::Values(KindCase{"caytrong", 0, {true, "icon/2"}, kTemplateStar, kTemplateBonus},
                      KindCase{"nhamay", 1, {true, "icon/1"}, kTemplateStar, std::nullopt},
                      KindCase{"convat", 0, {true, "egg"}, kTemplateStar, kTemplateBonus},
                      KindCase{"vatphamcv", 4, {true, "pic/4"}, {false}, Child{false}, "Canvas"},
                      KindCase{"momap", 0, {true, "pic/7"}, {false}, Child{true, "pic/3"}},
                      KindCase{"rac", 0, {false}, kTemplateStar, kTemplateBonus}),
    [](const auto& info) { return std::string(info.param.nameObj); });

// One in ten of 1000 pops means about 100 bonuses, with a standard deviation near 9.5. The margin
// of 45 is thus more than four deviations wide, and the fixture's seed keeps the count the same
// from run to run.
TEST_F(HubFeedbackTest, FactoryPopShowsABonusAboutOnceInTen) {
    eng::GameObject* source = world.createObject("Factory");
    constexpr int kPops = 1000;
    int bonuses = 0;
    for (int i = 0; i < kPops; ++i) {
        eng::GameObject* pop = hub->feedback._sinhObjThuhoach(*source, 1, "nhamay");
        eng::GameObject* bonus = pop->child(2);
        if (!bonus->activeSelf()) continue;
        ++bonuses;
        const std::string& sprite =
            bonus->child(0)->getComponent<eng::SpriteRenderer>()->sprite().name;
        // The bonus is drawn from items 3, 4 and 5.
        EXPECT_TRUE(sprite == "icon/3" || sprite == "icon/4" || sprite == "icon/5") << sprite;
        world.destroy(pop);
    }
    EXPECT_GT(bonuses, kPops / 10 - 45);
    EXPECT_LT(bonuses, kPops / 10 + 45);
}

// The field bounces is read as yes or no: any value but 0 expects the "bounce" state.
struct BounceCase {
    const char* name;
    bool givenEndPoint;
    int bounces;
};
void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.name;
}
class ArrivalTest : public FeedbackWorld, public ::testing::WithParamInterface<BounceCase> {};

// Sends one icon to an end point handed in by the caller and one to the end the hub picks, then
// looks at the warehouse animator. Only the second may fire the "addsp" trigger.
TEST_P(ArrivalTest, OnlyIconsWithoutAGivenEndBounceTheWarehouse) {
    // The warehouse building: its "addsp" trigger plays the bounce.
    auto* warehouse = world.createObject("nhakho")->addComponent<eng::Animator>();
    eng::AnimatorState idle, bounce;
    idle.name = "idle";
    bounce.name = "bounce";
    warehouse->states = {idle, bounce};
    eng::AnimatorTransition onArrival;
    onArrival.to = "bounce";
    onArrival.trigger = "addsp";
    warehouse->transitions = {onArrival};
    hub->warehouse.animNhakho = warehouse;
    eng::GameObject* posKho = world.createObject("posKho");
    posKho->transform().setPosition({-3, 4, 0});
    eng::GameObject* source = world.createObject("Source");

    // Both helpers return the same kind of pop, so the flyer is child 0 either way.
    eng::GameObject* pop = GetParam().givenEndPoint
                               ? hub->feedback.sinhvatphamnhan({0, 0, 0}, {"pet/item"}, posKho)
                               : hub->feedback._sinhObjThuhoach(*source, 1, "nhamay");
    auto* fly = pop->child(0)->getComponent<GemFly>();
    eng::Ref<eng::GameObject> flyer = pop->child(0);
    if (GetParam().givenEndPoint) {
        EXPECT_EQ(fly->pointerGem.get(), posKho);
        EXPECT_TRUE(fly->checkVP);
        EXPECT_EQ(pop->child(0)->child(0)->getComponent<eng::SpriteRenderer>()->sprite().name,
                  "pet/item");
        EXPECT_FALSE(pop->child(1)->activeSelf());
        EXPECT_FALSE(pop->child(2)->activeSelf());
    } else {
        // Without a given end the factory's product flies to posCoin.
        EXPECT_EQ(fly->pointerGem.get(), hub->feedback.posCoin.get());
    }

    // 90 frames are 4.5 s, less than the five seconds a harvest pop lives, so a vanished icon has
    // landed and was not merely removed with its pop.
    for (int frame = 0; frame < 90 && flyer; ++frame) world.step(kFrame);
    EXPECT_FALSE(flyer) << "the icon did not land within the pop's life";
    // One more frame lets the animator act on a trigger set while the icon landed.
    world.step(kFrame);
    EXPECT_EQ(warehouse->currentState(), GetParam().bounces ? "bounce" : "idle");
}
INSTANTIATE_TEST_SUITE_P(Flights, ArrivalTest,
                         ::testing::Values(BounceCase{"given", true, 0},
                                           BounceCase{"byTag", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora_test
