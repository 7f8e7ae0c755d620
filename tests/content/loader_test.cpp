/*
 * Turns small JSON scenes, templates and catalogues into live objects and typed records, and
 * checks what is reported when they hold mistakes. A test writes its files with write() under dir,
 * runs ContentLoader, Catalogues or validateAllContent on them, then inspects either the resulting
 * World or the problems carried by a ContentError. A problem text leads with the file, then
 * narrows to the object path and the field where there are any. The asset store, the clip table
 * and the sprite hook are reached without a World, so they outlast a single test and are emptied
 * again by whoever filled them.
 */
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "engine/audio/audio_device.h"
#include "engine/content/catalogues.h"
#include "engine/content/content_checks.h"
#include "engine/content/content_loader.h"
#include "tests/support/case_name.h"

namespace velmora_test {
namespace {

using ::testing::ElementsAre;

// Every test gets its own World, while the asset store is shared by the whole program; that is why
// SetUp and TearDown fill and clear only the store.
class LoaderTest : public ContentDir {
  protected:
    // "lua" is the one Crop id present at the start of a test: the field test resolves it to price
    // 5, and the "bap" row of kBadSnippets counts on "bap" being absent.
    void SetUp() override { eng::Assets::add<Crop>("lua", std::make_shared<Crop>(Crop{"Lua", 5})); }
    void TearDown() override { eng::Assets::clear(); }
    eng::World world;
};

TEST_F(LoaderTest, SceneBindsEveryFieldKind) {
    write("scenes/Farm.json", R"({"objects": [
      {"name": "HUD", "tag": "hud", "layer": "Canvas", "position": [1, 2], "rotation": 90,
       "scale": [2, 3], "children": [{"name": "Coins", "active": false,
         "components": [{"type": "Marker"}, {"type": "Everything", "enabled": false}]}],
       "components": [{"type": "Everything", "count": 3, "speed": 1.5, "on": true,
         "text": "xin chao", "pivot": [0.5, 1], "offset": [1, 2, 3], "tint": "#FF1717",
         "icon": "coin", "click": "tap", "target": "HUD/Coins", "buddy": {"ref": "HUD/Coins"},
         "crop": "lua", "ids": [1, 2], "weights": [0.5], "words": ["a", "b"],
         "frames": ["f1", null], "sounds": ["s1"], "items": ["HUD", ".", "./Coins"],
         "friends": ["HUD/Coins", null]}]}]})");
    // The objects come back already bound and awake, so the checks below need no world step.
    auto roots = eng::ContentLoader(world, dir).loadScene("Farm");
    ASSERT_EQ(roots.size(), 1u);
    eng::GameObject& hud = *roots[0];
    EXPECT_EQ(hud.tag, "hud");
    EXPECT_EQ(hud.layer, "Canvas");
    // Two numbers are enough for a position or a scale, but the missing z differs: [1, 2] becomes
    // (1, 2, 0), while the scale [2, 3] becomes (2, 3, 1).
    EXPECT_EQ(hud.transform().localPosition, (eng::Vec3{1, 2, 0}));
    EXPECT_EQ(hud.transform().localRotation, 90.0f);
    EXPECT_EQ(hud.transform().localScale, (eng::Vec3{2, 3, 1}));
    // find() takes a path below the object, so the root's own name is left out here, unlike in the
    // JSON path "HUD/Coins".
    eng::GameObject* coins = hud.find("Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->activeSelf());
    EXPECT_FALSE(coins->getComponent<Everything>()->enabled());

    auto* e = hud.getComponent<Everything>();
    EXPECT_EQ(e->countAtAwake, 3);  // adopted after binding
    EXPECT_EQ(e->speed, 1.5f);
    EXPECT_TRUE(e->on);
    EXPECT_EQ(e->text, "xin chao");
    EXPECT_EQ(e->pivot, (eng::Vec2{0.5f, 1}));
    EXPECT_EQ(e->offset, (eng::Vec3{1, 2, 3}));
    // Six hex digits give red, green and blue in 0 to 1 with alpha left at 1: FF is 1, and 17 is
    // 23 / 255, about 0.09.
    EXPECT_EQ(e->tint, (eng::Color{1, 0x17 / 255.0f, 0x17 / 255.0f, 1}));
    EXPECT_EQ(e->icon.name, "coin");
    EXPECT_EQ(e->click.name, "tap");
    // A path that starts with a root's name is looked up from the top of the scene, and it reaches
    // Coins even though that object is inactive.
    EXPECT_EQ(e->target.get(), coins);
    // A component field names the object that holds the component. The plain path and the {"ref":
    // path} form are both accepted; "friends" below uses the plain one.
    EXPECT_EQ(e->buddy.get(), coins->getComponent<Everything>());
    ASSERT_TRUE(e->crop);
    EXPECT_EQ(e->crop->price, 5);
    EXPECT_THAT(e->ids, ElementsAre(1, 2));
    EXPECT_THAT(e->weights, ElementsAre(0.5f));
    EXPECT_THAT(e->words, ElementsAre("a", "b"));
    ASSERT_EQ(e->frames.size(), 2u);
    // A null in a list keeps its place as an empty entry, so the indices of the later entries do
    // not shift.
    EXPECT_TRUE(e->frames[1].empty());
    EXPECT_EQ(e->sounds.at(0).name, "s1");
    ASSERT_EQ(e->items.size(), 3u);
    // The three spellings of a path: "HUD" from the scene's roots, "." for the object that owns
    // the component, and "./Coins" for a child of that object.
    EXPECT_EQ(e->items[0].get(), &hud);
    EXPECT_EQ(e->items[1].get(), &hud);
    EXPECT_EQ(e->items[2].get(), coins);
    ASSERT_EQ(e->friends.size(), 2u);
    EXPECT_EQ(e->friends[0].get(), coins->getComponent<Everything>());
    EXPECT_FALSE(e->friends[1]);
}

TEST_F(LoaderTest, ReferencesInsideTemplatesFollowEachCopy) {
    // The template's button refers to its own child; a scene instance and a spawned copy must
    // each refer to their own child, not to the template's.
    write("templates/objText.json", R"({"name": "Text", "children": [{"name": "Label"}],
      "components": [{"type": "Everything", "target": "Text/Label", "buddy": "."}]})");
    // Hub points at the template itself, Banner is an instance of it. Banner also changes the
    // name, which the path "Text/Label" inside the template begins with, so its reference cannot
    // be found by looking that path up again in the scene.
    write("scenes/Farm.json", R"({"objects": [
      {"name": "Hub", "components": [{"type": "Everything", "target": {"template": "objText"}}]},
      {"template": "objText", "name": "Banner", "position": [4, 0],
       "children": [{"name": "Extra"}]}]})");
    auto roots = eng::ContentLoader(world, dir).loadScene("Farm");
    eng::GameObject* tmpl = world.findTemplate("objText");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->getComponent<Everything>()->target.get(), tmpl->find("Label"));
    // {"template": id} gives the template object, not a copy of it, ready to be handed to spawn().
    EXPECT_EQ(roots[0]->getComponent<Everything>()->target.get(), tmpl);

    eng::GameObject& banner = *roots[1];
    EXPECT_EQ(banner.name, "Banner");
    // Children listed on an instance are added to the template's own: Label and Extra make two.
    EXPECT_EQ(banner.childCount(), 2u);
    EXPECT_EQ(banner.getComponent<Everything>()->target.get(), banner.find("Label"));
    // "." also moves with the copy: Banner's buddy is Banner's component, not the template's.
    EXPECT_EQ(banner.getComponent<Everything>()->buddy.get(), banner.getComponent<Everything>());

    eng::GameObject* spawned = world.spawn(*tmpl, eng::Vec3{1, 1, 0});
    EXPECT_EQ(spawned->getComponent<Everything>()->target.get(), spawned->find("Label"));
}

TEST_F(LoaderTest, SceneListsTemplatesToPreload) {
    write("templates/arEff0.json", R"({"name": "Eff"})");
    // No object uses arEff0, so the "templates" list is the only thing that can bring it into the
    // world.
    write("scenes/Farm.json", R"({"templates": ["arEff0"], "objects": []})");
    eng::ContentLoader(world, dir).loadScene("Farm");
    EXPECT_NE(world.findTemplate("arEff0"), nullptr);
}

struct BadSnippet {
    // Pasted between the brackets of the list as it stands, so a row may hold several objects
    // parted by commas, as the "buddy" row does.
    const char* scene;  // the "objects" list of content/scenes/Bad.json
    // The whole text of the single problem expected, file included.
    const char* problem;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadSnippet. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadSnippet& c, std::ostream* os) {
    *os << c.problem;
}

// LoaderTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class ContentProblemTest : public LoaderTest, public ::testing::WithParamInterface<BadSnippet> {};

TEST_P(ContentProblemTest, NamesFileObjectAndField) {
    // With this hook set, "nope" is the one sprite name that does not exist. The hook is global,
    // hence the reset at the end of the test.
    eng::contentChecks().spriteExists = [](const std::string& n) { return n != "nope"; };
    // Present for every row but wrong on purpose: only the row that uses the template may report
    // it, so a template no scene asks for must not add a problem to the other rows.
    write("templates/broken.json", R"({"name": "B", "components": [{"type": "Marker", "x": 1}]})");
    write("scenes/Bad.json", std::string(R"({"objects": [)") + GetParam().scene + "]}");
    try {
        eng::ContentLoader(world, dir).loadScene("Bad");
        // Records the failure and carries on, unlike FAIL(), which would return before the hook is
        // reset.
        ADD_FAILURE() << "no content error";
    } catch (const eng::ContentError& e) {
        // Exactly one problem: a single mistake must not set off follow-up reports, such as a
        // broken template also being called missing.
        EXPECT_THAT(e.problems(), ElementsAre(GetParam().problem));
    }
    eng::contentChecks().spriteExists = nullptr;
}

// Each row holds one mistake. List positions in the texts count from 0, so the "2" in "ids": [1,
// "2"] is reported as ids[1]. A problem inside a template names the template's file and object,
// not those of the scene that uses it. Changing the wording of a message in the engine means
// changing its row here.
const BadSnippet kBadSnippets[] = {
    {R"({"name": "HUD", "children": [{"name": "Coins", "components": [{"type": "UILabelle"}]}]})",
     R"(content/scenes/Bad.json: HUD/Coins: unknown component type "UILabelle")"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "sped": 1}]})",
     "content/scenes/Bad.json: HUD: Everything.sped: unknown field"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "speed": "fast"}]})",
     "content/scenes/Bad.json: HUD: Everything.speed: expected a number"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "count": 1.5}]})",
     "content/scenes/Bad.json: HUD: Everything.count: expected an integer"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "ids": [1, "2"]}]})",
     "content/scenes/Bad.json: HUD: Everything.ids[1]: expected an integer"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "tint": "red"}]})",
     R"(content/scenes/Bad.json: HUD: Everything.tint: expected an HTML colour such as "#FF1717")"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "target": "HUD/Coinz"}]})",
     R"(content/scenes/Bad.json: HUD: Everything.target: no object at "HUD/Coinz")"},
    {R"({"name": "A"}, {"name": "HUD", "components": [{"type": "Everything", "buddy": "A"}]})",
     R"(content/scenes/Bad.json: HUD: Everything.buddy: "A" has no Everything)"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "items": [".", "X/Y"]}]})",
     R"(content/scenes/Bad.json: HUD: Everything.items[1]: no object at "X/Y")"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "target": 3}]})",
     R"(content/scenes/Bad.json: HUD: Everything.target: expected an object path, {"ref": path} or {"template": id})"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "target": {"template": "nah"}}]})",
     R"(content/scenes/Bad.json: HUD: Everything.target: missing template "nah")"},
    {R"({"name": "Plot", "template": "nah"})",
     R"(content/scenes/Bad.json: Plot: template: missing template "nah")"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "icon": "nope"}]})",
     R"(content/scenes/Bad.json: HUD: Everything.icon: unknown sprite "nope")"},
    {R"({"name": "HUD", "components": [{"type": "Everything", "crop": "bap"}]})",
     R"(content/scenes/Bad.json: HUD: Everything.crop: unknown Crop asset "bap")"},
    {R"({"name": "HUD", "colour": "#FFFFFF"})",
     R"(content/scenes/Bad.json: HUD: unknown key "colour")"},
    {R"({"name": "HUD", "position": [1]})",
     "content/scenes/Bad.json: HUD: position: expected a list of 2 or 3 numbers"},
    {R"({"template": "broken"})", "content/templates/broken.json: B: Marker.x: unknown field"},
    {R"({"name": "D", "components": [{"type": "Animator", "states": [{"name": "open"}],
         "transitions": [{"to": "close", "trigger": "close"}]}]})",
     R"(content/scenes/Bad.json: D: Animator.transitions[0].to: unknown state "close")"},
    {R"({"name": "D", "components": [{"type": "Animator", "states": [{"name": "a", "length": 0}]}]})",
     "content/scenes/Bad.json: D: Animator.states[0].length: expected a number above 0"},
    {R"({"name": "Pig", "components": [{"type": "SkeletonAnimation", "animations": ["eat"],
         "animationName": "run"}]})",
     R"(content/scenes/Bad.json: Pig: SkeletonAnimation.animationName: unknown animation "run")"},
};
INSTANTIATE_TEST_SUITE_P(BadContent, ContentProblemTest, ::testing::ValuesIn(kBadSnippets),
                         [](const auto& info) {
                             // The test name is made from the part that differs between rows:
                             // "content/scenes/Bad.json: HUD: position: ..." is cut to "HUD:
                             // position: ...". This needs a ": " after the file name in each
                             // problem.
                             std::string_view what = info.param.problem;
                             what.remove_prefix(what.find(": ") + 2);  // after the file
                             // GoogleTest demands unique names, and the index keeps them so even
                             // if two texts shorten to the same name.
                             return velmora::testing::caseName(what) + "_" +
                                    std::to_string(info.index);
                         });

TEST_F(LoaderTest, UnknownSoundIsAProblemOnceClipsAreRegistered) {
    // One registered clip is enough to switch the check on. With none registered, sound names pass
    // unchecked, which is how "tap" and "s1" load in SceneBindsEveryFieldKind.
    eng::registerClip(eng::AudioClip{"tap", 100, std::vector<std::int16_t>(10)});
    write(
        "scenes/S.json",
        R"({"objects": [{"name": "B", "components": [{"type": "AudioSource", "clip": "tapp"}]}]})");
    try {
        eng::ContentLoader(world, dir).loadScene("S");
        ADD_FAILURE() << "no content error";
    } catch (const eng::ContentError& e) {
        // With a single problem, what() is just that problem's text, with no heading around it.
        EXPECT_STREQ(e.what(),
                     R"(content/scenes/S.json: B: AudioSource.clip: unknown sound "tapp")");
    }
    // The clip table is global: a clip left behind would make the sound names of other tests count
    // as unknown.
    eng::clearClips();
}

TEST_F(LoaderTest, MissingAndMalformedFilesAreNamed) {
    write("scenes/Broken.json", "{\"objects\": [");
    // One loader serves both attempts, so a failed load must leave it usable for the next.
    eng::ContentLoader loader(world, dir);
    EXPECT_THROW(
        {
            try {
                loader.loadScene("Nowhere");
            } catch (const eng::ContentError& e) {
                EXPECT_STREQ(e.what(), "content/scenes/Nowhere.json: missing file");
                // Passed on so that EXPECT_THROW sees it too: the inner catch checks the message,
                // the outer macro that an error came at all. Without this line the macro would
                // report that nothing was thrown.
                throw;
            }
        },
        eng::ContentError);
    try {
        loader.loadScene("Broken");
        ADD_FAILURE();
    } catch (const eng::ContentError& e) {
        // Only the start is compared; what follows is the detail of the JSON error, whose wording
        // is not fixed here.
        EXPECT_THAT(e.what(), ::testing::StartsWith("content/scenes/Broken.json: invalid JSON: "));
    }
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(LoaderTest, SceneWithProblemsAddsNothingToTheWorld) {
    // A is valid and comes before the faulty B, so a loader that created objects as it read them
    // would leave A behind.
    write("scenes/S.json", R"({"objects": [{"name": "A"}, {"name": "B", "x": 1}]})");
    EXPECT_THROW(eng::ContentLoader(world, dir).loadScene("S"), eng::ContentError);
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(LoaderTest, RegisteredScenesKeepTheBuildOrderThenTheRest) {
    // Written in an order that matches neither the build list nor the alphabet, so the order of
    // creation cannot pass for the right one.
    for (const char* n : {"Thank", "Loading", "GamePlay", "MainMenu"})
        write(std::string("scenes/") + n + ".json",
              std::string(R"({"objects": [{"name": ")") + n + R"(Root"}]})");
    // The named scenes take indices 0 to 2 in the order given; Thank, found on disk but not named,
    // follows as index 3.
    eng::registerContentScenes(world, dir, {"Loading", "MainMenu", "GamePlay"});
    EXPECT_EQ(world.sceneCount(), 4);
    ASSERT_TRUE(world.loadScene(3));
    // A scene asked for with loadScene() is checked after a step, while loadSceneNow() below is
    // checked at once.
    world.step(0.01f);
    EXPECT_EQ(world.activeScene(), "Thank");
    EXPECT_NE(world.findByName("ThankRoot"), nullptr);
    ASSERT_TRUE(world.loadSceneNow("Loading"));
    // Changing the scene removes the objects of the one before.
    EXPECT_EQ(world.findByName("ThankRoot"), nullptr);
    EXPECT_NE(world.findByName("LoadingRoot"), nullptr);
    // A name in the build list needs a scene file; "Credits" has none.
    EXPECT_THROW(eng::registerContentScenes(world, dir, {"Credits"}), eng::ContentError);
}

TEST_F(LoaderTest, ValidationReportsEveryFileWithoutRunningCallbacks) {
    write("templates/ok.json", R"({"name": "Ok"})");
    write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");
    // Uses the bad template as well as having a key of its own that is unknown. The template's
    // mistake must still be listed once, under the template's file.
    write("scenes/A.json", R"({"objects": [{"template": "bad"}, {"name": "X", "y": 1}]})");
    write("scenes/B.json",
          R"({"objects": [{"name": "Fine", "components": [{"type": "Everything"}]}]})");
    write("catalogues/crops.json", R"({"type": "Unknown", "data": {}})");
    // The order is part of the check: catalogues, then templates, then scenes. One bad file does
    // not stop the others from being read, and the valid ok.json and B.json add nothing.
    EXPECT_THAT(eng::validateAllContent(dir),
                ElementsAre(R"(content/catalogues/crops.json: unknown catalogue type "Unknown")",
                            R"(content/templates/bad.json: Bad: unknown component type "Nope")",
                            R"(content/scenes/A.json: X: unknown key "y")"));
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(LoaderTest, CataloguesLoadTypedRecordsByTheirId) {
    // Ties the "type" text of a catalogue file to a C++ record type. It has to come before
    // loadAll(), since a type nobody has added is itself a problem.
    eng::Catalogues::addType<Crop>("Crop");
    // No "id" here, so the file name without its extension, "bap", becomes the asset id.
    write("catalogues/bap.json", R"({"type": "Crop", "data": {"name": "Bap", "price": 7}})");
    // Has an "id" of its own but lacks the price, which makes the record fail.
    write("catalogues/z.json", R"({"type": "Crop", "id": "ngo", "data": {"name": "Ngo"}})");
    try {
        eng::Catalogues::loadAll(dir);
        ADD_FAILURE();
    } catch (const eng::ContentError& e) {
        ASSERT_EQ(e.problems().size(), 1u);
        EXPECT_THAT(e.problems()[0], ::testing::StartsWith("content/catalogues/z.json: Crop: "));
    }
    // The good record is stored although loadAll() threw: catalogues load record by record, unlike
    // a scene, which is added whole or not at all.
    ASSERT_NE(eng::Assets::get<Crop>("bap"), nullptr);
    EXPECT_EQ(eng::Assets::get<Crop>("bap")->price, 7);
    EXPECT_EQ(eng::Assets::get<Crop>("ngo"), nullptr);
}

TEST_F(LoaderTest, SceneFolderFilesFormOneSceneAndReferToEachOther) {
    std::filesystem::create_directories(dir / "scenes" / "Farm");
    // The target lives in land.json, so references can be resolved only after all files of the
    // folder have been read.
    write(
        "scenes/Farm/hub.json",
        R"({"objects": [{"name": "Hub", "components": [{"type": "Everything", "target": "Land/Plot"}]}]})");
    write("scenes/Farm/land.json",
          R"({"objects": [{"name": "Land", "children": [{"name": "Plot"}]}]})");
    write("scenes/Farm/zbad.json",
          R"({"objects": [{"name": "Z", "components": [{"type": "Nope"}]}]})");
    try {
        eng::ContentLoader(world, dir).loadScene("Farm");
        ADD_FAILURE();
    } catch (const eng::ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("content/scenes/Farm/zbad.json: Z"));
    }
    // Hub and Land were fine, yet one bad file in the folder keeps the whole scene out.
    EXPECT_TRUE(world.roots().empty());
    std::filesystem::remove(dir / "scenes" / "Farm" / "zbad.json");
    auto roots = eng::ContentLoader(world, dir).loadScene("Farm");
    // Roots follow the file names: hub.json gives roots[0] and land.json roots[1].
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->getComponent<Everything>()->target.get(), roots[1]->find("Plot"));
    eng::registerContentScenes(world, dir, {"Farm"});
    // The folder counts as one scene under its own name, not as one scene for each file in it.
    EXPECT_EQ(world.sceneCount(), 1);
}

// The files of a folder are read side by side, largest first: the roots still come in file-name
// order, and a broken file is named whichever thread read it.
TEST_F(LoaderTest, SceneFolderFilesReadSideBySideKeepTheirOrder) {
    std::filesystem::create_directories(dir / "scenes" / "Many");
    // The leading zero makes name order equal number order; without it "10" would sort before "2".
    auto fileName = [](int i) { return std::string(i < 10 ? "0" : "") + std::to_string(i); };
    for (int i = 0; i < 12; ++i) {
        std::string children;
        // Gives the files unequal sizes that do not follow their names. Since 7 and 12 share no
        // factor, (i * 7) % 12 takes each value from 0 to 11 once: file 0 gets 0 children, file 1
        // gets 280, file 2 gets 80 and file 5 the most, 440.
        for (int c = 0; c < (i * 7) % 12 * 40; ++c)
            children += std::string(c ? "," : "") + R"({"name": "C)" + std::to_string(c) + "\"}";
        write("scenes/Many/" + fileName(i) + ".json",
              R"({"objects": [{"name": "R)" + std::to_string(i) + R"(", "children": [)" + children +
                  "]}]}");
    }
    auto roots = eng::ContentLoader(world, dir).loadScene("Many");
    ASSERT_EQ(roots.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        // Roots placed in order of size or of finishing would put R5, with its 440 children, ahead
        // of R0.
        EXPECT_EQ(roots[i]->name, "R" + std::to_string(i));
        EXPECT_EQ(roots[i]->childCount(), static_cast<std::size_t>((i * 7) % 12 * 40));
    }
    // Cuts off one of the smaller files, with 40 children before, in the middle of the sequence.
    write("scenes/Many/07.json", R"({"objects": [)");
    // A separate world, as the first one already holds the twelve roots.
    eng::World other;
    try {
        eng::ContentLoader(other, dir).loadScene("Many");
        ADD_FAILURE();
    } catch (const eng::ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("content/scenes/Many/07.json: invalid JSON"));
    }
}

}  // namespace
}  // namespace velmora_test
