// The guide character on the farm and its dialog, and the pointing hands, on the farm's content.
#include <string>

#include "engine/services/random.h"
#include "engine/ui/ui_label.h"
#include "game/core/guide/huongdan.h"
#include "game/core/guide/on_pointer_click_close_dialog.h"
#include "gameplay_fixture.h"

namespace hub_test {
namespace {

// Every lookup in the fixture starts from this path, and longer ones are built by appending child
// names such as "/Bubble/Text".
constexpr const char* kDialog = "GuideDialogs/DialogNVHD";
constexpr const char* kSceneLine = "Hello! My name is Liska, welcome to the Velmora.";

// The helpers look objects up by path at each call and keep no pointers. Showing and closing take
// time, so a test has to run the clock between a tap and its checks.
struct GuideTest : GamePlayScene {
    eng::GameObject* guideDialog() const { return at(kDialog); }
    OnPointerClickCloseDialog* clickArea() const {
        return at(std::string(kDialog) + "/ClickArea")->getComponent<OnPointerClickCloseDialog>();
    }
    std::string bubbleText() const {
        return at(std::string(kDialog) + "/Bubble/Text")->getComponent<eng::UILabel>()->text;
    }
    // Taps the guide character standing on the farm, then waits for the bubble.
    void tapGuide() {
        tapAt(at("Guide")->transform().position() + eng::Vec3{0, 0.6f, 0});
        run(0.55f);
    }
    void clickDialog() { press(std::string(kDialog) + "/ClickArea"); }
};

TEST_F(GuideTest, TappingTheGuideOpensItsDialogWithOnePictureAndTheBubble) {
    // A fixed seed makes the picks repeatable, so the final check that both pictures came up
    // within twelve openings gives the same result on each run.
    eng::Random::seed(7);
    bool seen[2] = {false, false};
    for (int opening = 0; opening < 12; ++opening) {
        tapGuide();
        ASSERT_TRUE(guideDialog()->activeSelf()) << opening;
        EXPECT_TRUE(Until::flags(world).showPanel);
        EXPECT_TRUE(guideDialog()->child(2)->activeSelf());
        const bool first = guideDialog()->child(0)->activeSelf();
        // Children 0 and 1 are the pictures. Comparing the two flags for inequality fails both
        // when neither is shown and when both are.
        EXPECT_NE(first, guideDialog()->child(1)->activeSelf()) << "exactly one picture";
        seen[first ? 0 : 1] = true;
        clickDialog();
        // The close has to finish before the next round, because a tap on the guide is ignored
        // while showPanel is still set.
        run(0.6f);
        EXPECT_FALSE(guideDialog()->activeSelf());
        EXPECT_FALSE(Until::flags(world).showPanel);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(GuideTest, TheBubbleSaysTheLineOfTheStoredChatStep) {
    const struct {
        int chat;
        const char* language;
        std::string line;
    } cases[] = {
        {0, "en", kSceneLine},  // a new farm: the scene's own line
        {1, "en", "First, harvesting follow the instructions."},
        {1, "vi", "Đầu tiên bạn hãy thu hoạch theo hướng dẫn nhé."},
        {3, "en", kSceneLine},
        {4, "en",
         "Click to received orders from  the broad, transport and earn money and experiences"},
        {12, "vi",
         "Chúc mừng bạn đã hoàn thành hướng dẫn, hãy tiếp tục xây dựng Velmora của bạn nhé"},
        {13, "en", kSceneLine},
    };
    for (const auto& c : cases) {
        // Each case starts from the scene's line again. Otherwise chat 3 would find the Vietnamese
        // text that chat 1 left in the label.
        eng::setLanguageOverride("en");
        at(std::string(kDialog) + "/Bubble/Text")->getComponent<eng::UILabel>()->text = kSceneLine;
        eng::setLanguageOverride(c.language);
        prefs->setChat(c.chat);
        tapGuide();
        EXPECT_EQ(bubbleText(), c.line) << c.chat << " " << c.language;
        clickDialog();
        run(0.6f);
    }
}

// From chat step 3 on, only the first click counts: a second click while the dialog closes starts
// no second close, so the dialog opened again right after stays open.
TEST_F(GuideTest, FromStepThreeASecondClickIsIgnored) {
    // Steps 2 and 3 lie on either side of the limit, so the same clicks must give opposite
    // results.
    for (int chat : {2, 3}) {
        prefs->setChat(chat);
        tapGuide();
        clickDialog();
        run(0.1f);
        clickDialog();
        run(0.45f);
        ASSERT_FALSE(guideDialog()->activeSelf());
        // This is 0.55 s after the first click and 0.45 s after the second. The direct call skips
        // tapGuide's 0.55 s wait, so a close started by the second click is still pending here and
        // hides the dialog at step 2 within the next 0.2 s.
        hub->guide.showNVHD0();
        run(0.2f);
        EXPECT_EQ(guideDialog()->activeSelf(), chat >= 3) << chat;
        run(1.0f);
        // Closed by hand, flag included, so that the next round's tap gets through whichever way
        // this one ended.
        guideDialog()->setActive(false);
        Until::flags(world).showPanel = false;
    }
}

TEST_F(GuideTest, WithoutTheAnimatedCloseAClickHidesAtOnceAndTheWorldStaysBlocked) {
    clickArea()->checkDialog = false;
    tapGuide();
    clickDialog();
    EXPECT_FALSE(guideDialog()->activeSelf());
    // This close hides the dialog but leaves showPanel set, which is what makes the next tap fail.
    EXPECT_TRUE(Until::flags(world).showPanel);
    // The world ignores taps: the guide does not open again.
    tapGuide();
    EXPECT_FALSE(guideDialog()->activeSelf());
}

TEST_F(GuideTest, SceneHandsShowOneAtATimeAndHideTogether) {
    ASSERT_EQ(hub->guide.objHandMap.size(), 3u);
    hub->guide.objHandMap[0]->setActive(true);
    hub->guide.activeHandMap(2);
    EXPECT_FALSE(hub->guide.objHandMap[0]->activeSelf());
    // The requested hand appears between 0.9 and 1.1 s after the call, while the one shown before
    // is hidden at once.
    run(0.9f);
    EXPECT_FALSE(hub->guide.objHandMap[2]->activeSelf());
    run(0.2f);
    EXPECT_TRUE(hub->guide.objHandMap[2]->activeSelf());
    EXPECT_FALSE(hub->guide.objHandMap[1]->activeSelf());
    hub->guide.disbaleHandMap();
    for (const auto& h : hub->guide.objHandMap) EXPECT_FALSE(h->activeSelf());
}

TEST_F(GuideTest, AHandUnderAnAnchorFollowsItAndGoesWithDestroyHand) {
    ASSERT_NE(Huongdan::instance(world), nullptr);
    eng::GameObject* board = Huongdan::instance(world)->posOrderhd.get();
    ASSERT_EQ(board, at("HUD/BtnOrders"));
    hub->guide.sinhHand(1, {}, board);
    run(0.6f);
    ASSERT_TRUE(hub->guide.hand);
    EXPECT_EQ(hub->guide.hand->parent(), board);
    hub->timerPanel.destroyHand();
    frame();
    EXPECT_FALSE(hub->guide.hand);
    // An anchor that leaves before the hand is due gets no hand.
    eng::GameObject* anchor = world.createObject("Anchor");
    // The anchor is destroyed while the request is still waiting, so the delayed step must cope
    // with a parent that is gone.
    hub->guide.sinhHand(0, {}, anchor);
    world.destroy(anchor);
    run(0.6f);
    EXPECT_FALSE(hub->guide.hand);
}

}  // namespace
}  // namespace hub_test
