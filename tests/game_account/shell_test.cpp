// The app shell around the farm: the loading bar, the main menu's play and login panel, the
// login panel itself and logging out.
#include <gmock/gmock.h>

#include <map>

#include "account_fixture.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/input/input.h"
#include "engine/services/log.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_label.h"
#include "game/account/kept_session.h"
#include "game/account/panel_login.h"
#include "game/account/ui_manger.h"
#include "game/base/until.h"
#include "game/game_entry.h"
#include "game/shell/exit_game.h"
#include "game/shell/loading.h"
#include "game/shell/main_menu_controll.h"
#include "scripted_server.h"

namespace account_test {
namespace {

TEST(LoadingText, FollowsTheFloatSumStepByStep) {
    // The text at chosen steps of the bar. Between steps 16 and 29 the float product rounds to
    // the whole step number, so the text catches up there before lagging again.
    const std::map<int, std::string> expected = {
        {1, "1%"},   {2, "2%"},   {3, "3%"},    {4, "4%"},    {5, "4%"},
        {6, "5%"},   {15, "14%"}, {16, "16%"},  {29, "29%"},  {30, "29%"},
        {50, "49%"}, {97, "96%"}, {98, "100%"}, {99, "100%"}, {100, "100%"}};
    // The sum is built up in float and not computed as step * kStep, because the expected texts
    // depend on the rounding error gathered so far: after five additions the text still reads 4%.
    float fill = 0.0f;
    for (int step = 1; step <= Loading::kSteps; ++step) {
        fill += Loading::kStep;
        if (auto it = expected.find(step); it != expected.end()) {
            EXPECT_EQ(Loading::loadingText(fill), it->second) << "step " << step;
        }
    }
}

TEST(LoadingScreen, FillsInAHundredFramesThenOpensTheMenu) {
    eng::World world;
    bool menuLoaded = false;
    world.registerScene("Loading", [](eng::World&) {});
    world.registerScene("MainMenu", [&](eng::World&) { menuLoaded = true; });
    eng::GameObject* screen = world.createObject("Loading");
    auto* bar = world.createObject("Bar", screen)->addComponent<eng::UIImage>();
    auto* text = world.createObject("Text", screen)->addComponent<eng::UILabel>();
    auto* loading = screen->addComponent<Loading>();
    loading->imgLoading.set(bar);
    loading->txtLoading.set(text);
    const float frame = 1.0f / 60.0f;
    // Steps 4 and 5 both read 4%, and 98 to 100 all read 100%, so these two checks hold even if
    // the bar runs a frame behind the loop.
    for (int i = 0; i < 5; ++i) world.step(frame);
    EXPECT_EQ(text->text, "4%");
    for (int i = 5; i < 100; ++i) world.step(frame);
    EXPECT_EQ(text->text, "100%");
    EXPECT_FLOAT_EQ(bar->fillAmount, loading->fillMount);
    // The bar is full here but the menu has to wait: it may open only between 0.25 and 0.35
    // seconds after the hundredth frame.
    world.run(0.25f, frame);
    EXPECT_FALSE(menuLoaded);
    world.run(0.1f, frame);
    EXPECT_TRUE(menuLoaded);
}

// The thank-you screen's heart is the exit animation: three beats, then the app ends, saying so.
TEST(ThankScreen, EndsAfterThreeBeatsOfTheExitAnimation) {
    eng::registerEngineComponents();
    velmora::registerGameComponents();
    eng::World world;
    eng::ContentLoader(world, velmora::gameContentDirectory()).loadScene("Thank");
    eng::GameObject* heart = world.findByName("Canvas")->find("Card/Heart");
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(heart->getComponent<ExitGame>(), nullptr);
    eng::LogCapture log;
    // Three beats last three seconds, so the exit must fall between 2.9 and 3.1 seconds.
    world.run(2.9f, 1.0f / 60.0f);
    EXPECT_FALSE(log.contains("Exit"));
    world.run(0.2f, 1.0f / 60.0f);
    EXPECT_TRUE(log.contains("Exit"));
    EXPECT_TRUE(world.quitRequested());
}

// A main menu whose login panel starts hidden, pointed at a server that accepts the login as id 42
// and returns a record with a balance of 6. The GamePlay loader only sets farmLoaded, which tells
// a test whether Play went through without building the farm.
class MenuTest : public AccountFixture {
  protected:
    MenuTest()
        : server({{"/api/user", {200, "42"}},
                  {"/api/username", {200, "em"}},
                  {"/api/data", {200, R"({"isFirst":true,"slodat":6})"}}}) {
        api->setServerUrl(server.url());
        world.registerScene("Loading", [](eng::World&) {});
        world.registerScene("GamePlay", [this](eng::World&) { farmLoaded = true; });
        eng::GameObject* menuObject = world.createObject("Menu");
        login_ = world.createObject("PanelLogin", menuObject);
        login_->setActive(false);
        menu = menuObject->addComponent<MainMenuControll>();
        menu->panelLogin.reset(login_);
    }
    ScriptedServer server;
    MainMenuControll* menu = nullptr;
    eng::GameObject* login_ = nullptr;
    bool farmLoaded = false;
};

TEST_F(MenuTest, LoginPanelShowsUntilAPlayerIsLoggedIn) {
    // The fixture hid the panel and nobody has logged in, so a single frame of the menu has to
    // bring it up.
    world.step(0.016f);
    EXPECT_TRUE(login_->activeSelf());
}

TEST_F(MenuTest, PlayWaitsForTheLoginsBalanceAndRecord) {
    // Play is clicked while the login is still unanswered. The click must be remembered: once
    // drain() has delivered the answers, the farm loads without a second click.
    api->ClickBtnOKLogin("u", "p", nullptr);
    menu->btnPlayClick();
    world.run(0.5f);  // nothing pumps the HTTP client: the login stays in flight
    EXPECT_FALSE(farmLoaded);
    ASSERT_TRUE(eng::http().drain(5));
    // The 6 comes from the /api/data answer, so drain() has carried the login through to the
    // player's record and not just to the id.
    EXPECT_EQ(api->data.slodat, 6);
    world.run(0.3f);
    EXPECT_TRUE(farmLoaded);
}

// A start that signed in with a kept session the server no longer knows: Play asks for a login
// instead of going to a farm that could save nothing.
TEST_F(MenuTest, AKeptSessionTheServerForgotBringsTheLoginPanelBack) {
    ScriptedServer forgot({{"/api/username", {404, "unknown id"}},
                           {"/api/user", {404, "unknown id"}},
                           {"/api/data", {404, "unknown id"}}});
    api->setServerUrl(forgot.url());
    keepSession(forgot.url(), "4f2a", "em");
    // Resuming succeeds before any answer has been delivered, which is why the panel stays hidden
    // in the first frame. Only when drain() brings the 404s does the waiting Play turn back to the
    // login panel.
    ASSERT_TRUE(api->resumeKeptSession());
    world.step(0.016f);
    EXPECT_FALSE(login_->activeSelf());
    menu->btnPlayClick();
    ASSERT_TRUE(eng::http().drain(5));
    world.run(0.5f);
    EXPECT_TRUE(login_->activeSelf());
    EXPECT_FALSE(farmLoaded);
}

TEST_F(MenuTest, HeldBackKeyKeepsTheExitQuestionOpen) {
    world.install<eng::Input>();
    eng::GameObject* dialog = world.createObject("DialogExit");
    dialog->setActive(false);
    menu->dialogExit.reset(dialog);
    Until::flags(world).showPanel = false;
    // No release follows, so the key counts as held in each later frame until KeyReleased is
    // pushed.
    eng::InputQueue::of(world).push(eng::KeyPressed{eng::Key::Back});
    world.step(0.016f);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    menu->btnExitNoClick();  // dismissed while the key is still held...
    world.step(0.016f);
    EXPECT_TRUE(dialog->activeSelf());  // ...it opens again at the next frame
    // The release gets a frame of its own before the No click. Were the key still held, the next
    // frame would open the dialog again, as it did above.
    eng::InputQueue::of(world).push(eng::KeyReleased{eng::Key::Back});
    world.step(0.016f);
    menu->btnExitNoClick();
    world.step(0.016f);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(Until::flags(world).showPanel);
}

// A login panel wired by hand to its two inputs and its message label, with a server that accepts
// the login but has "null" as the player's record. Paths not listed here answer 404.
class PanelTest : public AccountFixture {
  protected:
    PanelTest() : server({{"/api/user", {200, "42"}}, {"/api/data", {200, "null"}}}) {
        api->setServerUrl(server.url());
        world.registerScene("Loading", [](eng::World&) {});
        panelObject = world.createObject("panelLogin");
        user = world.createObject("User", panelObject)->addComponent<eng::UIInputField>();
        pass = world.createObject("Pass", panelObject)->addComponent<eng::UIInputField>();
        debug = world.createObject("Debug", panelObject)->addComponent<eng::UILabel>();
        panel = panelObject->addComponent<panelLogin>();
        panel->inputUser.set(user);
        panel->inputPass.set(pass);
        panel->txtDebug.set(debug);
    }
    ScriptedServer server;
    eng::GameObject* panelObject = nullptr;
    eng::UIInputField* user = nullptr;
    eng::UIInputField* pass = nullptr;
    eng::UILabel* debug = nullptr;
    panelLogin* panel = nullptr;
};

TEST_F(PanelTest, SuccessHidesThePanelOneUnscaledSecondLater) {
    user->setText("lan");
    pass->setText("secret-pw");
    panel->OnClickBtnOk();
    // Both fields are checked before drain(), so the panel must hand them to the api at the click
    // and not when the answer arrives.
    EXPECT_EQ(api->_user, "lan");
    EXPECT_EQ(api->_pass, "secret-pw");
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(debug->text, "Login success!");
    world.timeScale = 0.0f;  // a paused game clock does not hold the panel up
    // The two runs add up to 1.1 seconds and straddle the one-second delay: still shown at 0.9,
    // hidden at 1.1.
    world.run(0.9f);
    EXPECT_TRUE(panelObject->activeSelf());
    world.run(0.2f);
    EXPECT_FALSE(panelObject->activeSelf());
    // The login is the first request sent. Targets are recorded raw, so this also fixes the order
    // of the query parameters.
    EXPECT_THAT(server.targets().front(), ::testing::HasSubstr("username=lan&pass=secret-pw"));
}

TEST_F(PanelTest, SuccessShowsInItsOwnColourAndAFailureInTheAuthoredOne) {
    const eng::Color authored{0.75f, 0.22f, 0.17f, 1};
    // Set before the first click, so this is the colour the panel has to remember when a success
    // recolours the label.
    debug->color = authored;
    panel->OnClickBtnOk();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(debug->color, panel->successColor);

    // The refusal arrives with status 200 and the body "-1", so the body decides the failure, not
    // the HTTP status. The label still has successColor from the first login, so the authored
    // colour can only reappear if the panel puts it back.
    ScriptedServer refusing({{"/api/user", {200, "-1"}}});
    api->setServerUrl(refusing.url());
    panel->OnClickBtnOk();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_EQ(debug->text, "Login Fail!");
    EXPECT_EQ(debug->color, authored);
}

TEST_F(PanelTest, LogoutSavesAndLeadsBackToTheLoginPanel) {
    user->setText("lan");
    pass->setText("secret-pw");
    panel->OnClickBtnOk();
    ASSERT_TRUE(eng::http().drain(5));
    ASSERT_FALSE(api->needsLogin());
    // An amount that no answer contains, so finding it in the last request shows that logging out
    // sent the current value.
    api->_money = 31;
    UIManger* ui = world.createObject("UIManger")->addComponent<UIManger>();
    Until::flags(world).showPanel = true;
    ui->OnClickBtnLogOut();
    ASSERT_TRUE(eng::http().drain(5));
    EXPECT_FALSE(Until::flags(world).showPanel);
    EXPECT_TRUE(api->needsLogin());
    EXPECT_EQ(api->_userID, "42");  // kept: the account still gets later saves
    // /api/money is not scripted and answers 404, but the server records a target before it looks
    // up the answer, so the save is still visible here.
    EXPECT_THAT(server.targets().back(), ::testing::HasSubstr("/api/money?id=42&sotien=31"));
    // The scene is looked at after one more frame, which gives the load requested by the logout
    // time to happen.
    world.step(0.016f);
    EXPECT_EQ(world.activeScene(), "Loading");
}

}  // namespace
}  // namespace account_test
