// Start-up of the farm scene: first run, stored volumes, HUD texts, the badge, the night
// overlay, the Back key and the level thresholds.
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/services/log.h"
#include "game/account/ui_manger.h"
#include "game/core/sound_controller.h"
#include "game/land/mouse_down_odatkhoa.h"
#include "game/land/odat_controll.h"
#include "hub_fixture.h"

namespace hub_test {
namespace {

using ::testing::ElementsAre;

// Plain pointers into the world's objects, valid as long as the world keeps them.
struct Sound {
    SoundController* controller;
    eng::AudioSource* music;
    eng::AudioSource* effect;
};

// Call it before the frame in which the hub starts, since start-up is what applies the stored
// volumes to these sources.
Sound makeSoundController(eng::World& world) {
    eng::GameObject* root = world.createObject("SoundController");
    auto* music = world.createObject("Music", root)->addComponent<eng::AudioSource>();
    auto* effect = world.createObject("Sfx0", root)->addComponent<eng::AudioSource>();
    auto* controller = root->addComponent<SoundController>();
    controller->MusicAudio.emplace_back(music);
    controller->SoundAudio.emplace_back(effect);
    return {controller, music, effect};
}

using StartupTest = HubWorld;

TEST_F(StartupTest, FirstRunSetsUpTheFarmOnce) {
    Sound sound = makeSoundController(world);
    makeHub();
    // The hub's start-up runs in this frame, so the checks below see its results and not what
    // makeHub built.
    frame();
    EXPECT_EQ(prefs->getLevel(), 1);
    EXPECT_EQ(prefs->getVolume("music"), 1.0f);
    EXPECT_EQ(prefs->getVolume("sound"), 1.0f);
    EXPECT_TRUE(api->data.isFirst);
    EXPECT_EQ(api->data.slodat, 6);
    EXPECT_EQ(api->data.slodatkhoa, 0);
    EXPECT_EQ(hub->hud.arTxtUi[0]->text, "1");
    EXPECT_EQ(sound.music->volume, 1.0f);

    // A second start with the same record skips the set-up and applies what is stored.
    prefs->setVolume("music", 0.25f);
    prefs->setVolume("sound", 0.5f);
    // Just the hub's object goes. The stored values, the farm record and the sound controller
    // stay, which is what makes the next hub a second start on the same data.
    world.destroy(hubObject);
    frame();
    makeHub();
    frame();
    EXPECT_EQ(prefs->getLevel(), 1);
    EXPECT_EQ(api->data.slodat, 6);
    EXPECT_EQ(sound.music->volume, 0.25f);
    EXPECT_EQ(sound.effect->volume, 0.5f);
}

// The device's store (level, volumes) and the farm record (its plots) are set up apart, each
// only where it has nothing yet; a second launch changes neither.
struct FirstStartCase {
    const char* name;
    bool deviceStored;  // level 5, music 0.25 and sound 0 were stored on this device
    bool recordKnown;   // the account's record was played before, with 9 plots
};
// GoogleTest prints this name when a case fails, instead of the raw bytes of the struct.
void PrintTo(const FirstStartCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstStartTest : public HubWorld, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, SetsUpOnlyWhatIsMissing) {
    const FirstStartCase& c = GetParam();
    if (c.deviceStored) {
        prefs->setLevel(5);
        prefs->setVolume("music", 0.25f);
        // Zero is a stored value like any other: a muted device must stay at 0 and not be given
        // the default of 1.
        prefs->setVolume("sound", 0.0f);
    }
    if (c.recordKnown) {
        // Despite its name, isFirst being true means the first-run set-up has already been done
        // for this record.
        api->data.isFirst = true;
        api->data.slodat = 9;
    }
    // The second pass repeats the same expectations on what the first one left, so a set-up that
    // ran twice or overwrote stored values would show up as launch 1.
    for (int launch = 0; launch < 2; ++launch) {
        makeHub();
        frame();
        EXPECT_EQ(prefs->getLevel(), c.deviceStored ? 5 : 1) << launch;
        EXPECT_EQ(prefs->getVolume("music"), c.deviceStored ? 0.25f : 1.0f) << launch;
        EXPECT_EQ(prefs->getVolume("sound"), c.deviceStored ? 0.0f : 1.0f) << launch;
        EXPECT_TRUE(api->data.isFirst) << launch;
        EXPECT_EQ(api->data.slodat, c.recordKnown ? 9 : 6) << launch;
        world.destroy(hubObject);
        frame();
    }
}

// The four cases are every combination of the two flags. The last argument names each test, and
// GoogleTest needs those names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(DeviceAndRecord, FirstStartTest,
                         ::testing::Values(FirstStartCase{"NewDeviceNewRecord", false, false},
                                           FirstStartCase{"NewDeviceKnownRecord", false, true},
                                           FirstStartCase{"KnownDeviceNewRecord", true, false},
                                           FirstStartCase{"KnownDeviceKnownRecord", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HudCase {
    int level;
    int coins;
    const char* levelText;
    const char* coinText;
};
// Gives names such as "Level7Coins1234567". A negative number would put a minus sign in the name,
// which GoogleTest does not accept.
std::string hudName(const HudCase& c) {
    return "Level" + std::to_string(c.level) + "Coins" + std::to_string(c.coins);
}
void PrintTo(const HudCase& c, std::ostream* os) {
    *os << hudName(c);
}

class HudTextTest : public HubWorld, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudTextTest, ShowsLevelAndBalanceInDecimal) {
    api->data.isFirst = true;  // not a first run: the level stays as stored
    prefs->setLevel(GetParam().level);
    // The balance is set before the hub exists, so the text checked below comes from start-up and
    // not from a later coin change.
    api->_money = GetParam().coins;
    makeHub();
    frame();
    EXPECT_EQ(hub->hud.arTxtUi[0]->text, GetParam().levelText);
    EXPECT_EQ(hub->hud.arTxtUi[1]->text, GetParam().coinText);
}

// Level 0 shows that zero is written as "0" and not left blank; 1234567 shows that no thousands
// separators are added.
INSTANTIATE_TEST_SUITE_P(Balances, HudTextTest,
                         ::testing::Values(HudCase{0, 0, "0", "0"},
                                           HudCase{7, 1234567, "7", "1234567"}),
                         [](const auto& info) { return hudName(info.param); });

TEST_F(StartupTest, CoinChangesRefreshTheHud) {
    makeHub();
    frame();
    prefs->addCoin(250);
    // No frame runs in between, so the label must be refreshed within addCoin itself.
    EXPECT_EQ(hub->hud.arTxtUi[1]->text, "250");
}

TEST_F(StartupTest, ExperienceBarIsFullOnlyAtTheCap) {
    api->data.isFirst = true;
    prefs->setLevel(Until::maxLevel - 1);
    makeHub();
    frame();
    // One level below the cap the bar keeps the 0.25 that makeHub gave it, so start-up must leave
    // it alone there.
    EXPECT_EQ(hub->levels.fillExp->fillAmount, 0.25f);
    prefs->setLevel(Until::maxLevel);
    hub->hud.loadUIMain();
    EXPECT_EQ(hub->levels.fillExp->fillAmount, 1.0f);
}

class VipBadgeTest : public HubWorld, public ::testing::WithParamInterface<int> {};

TEST_P(VipBadgeTest, EighteenDefaultPlotsEarnTheBadge) {
    auto* manager = world.createObject("UIManger")->addComponent<UIManger>();
    manager->textVip = world.createObject("TxtVip")->addComponent<eng::UILabel>();
    manager->textVip->text = "VIP 0";
    makeHub();
    // The entries are empty and have no plot object behind them, because the badge depends on
    // their number. They must be in place before the frame that runs start-up.
    hub->land.odatControllDefaultOpen.resize(static_cast<std::size_t>(GetParam()));
    frame();
    EXPECT_EQ(hub->land.listODatControlls.size(), static_cast<std::size_t>(GetParam()));
    // 17 and 18 are the two sides of the limit: with 17 plots the label keeps the "VIP 0" set
    // above, with 18 it becomes "VIP 1".
    EXPECT_EQ(manager->textVip->text, GetParam() > 17 ? "VIP 1" : "VIP 0");
}

INSTANTIATE_TEST_SUITE_P(Plots, VipBadgeTest, ::testing::Values(17, 18),
                         [](const auto& info) { return std::to_string(info.param) + "Plots"; });

TEST_F(StartupTest, NightOverlayLeavesAfterOnePointOneSeconds) {
    makeHub();
    // This copy of the reference lets the test see that the overlay is destroyed in the end and
    // not merely hidden.
    eng::Ref<eng::GameObject> night = hub->panelBongdem;
    frame();
    EXPECT_TRUE(night->activeSelf());
    run(1.05f);
    ASSERT_TRUE(night);
    run(0.1f);
    EXPECT_FALSE(night);
}

TEST_F(StartupTest, HoldingBackKeepsTheBackDialogOpen) {
    makeHub();
    frame();
    // The key counts as held until a KeyReleased is pushed, so the later frames need no further
    // press.
    push(eng::KeyPressed{eng::Key::Back});
    frame();
    EXPECT_TRUE(dialog(10)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    // Something else closes it while the key is still held: the next frame opens it again.
    dialog(10)->setActive(false);
    Until::flags(world).showPanel = false;
    frame();
    EXPECT_TRUE(dialog(10)->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);

    push(eng::KeyReleased{eng::Key::Back});
    frame();
    dialog(10)->setActive(false);
    Until::flags(world).showPanel = false;
    // With the key up, a further frame must leave both the dialog and the flag as they were just
    // set.
    frame();
    EXPECT_FALSE(dialog(10)->activeSelf());
    EXPECT_FALSE(Until::flags(world).showPanel);
}

TEST_F(StartupTest, LevelThresholdsAreBuiltBeforeTheFirstRun) {
    makeHub();
    frame();
    // One entry for each level from 0 to the cap, so the cap itself is a valid index.
    ASSERT_EQ(hub->levels.targetExp.size(), static_cast<std::size_t>(Until::maxLevel) + 1);
    std::vector<int> first(hub->levels.targetExp.begin(), hub->levels.targetExp.begin() + 11);
    // From index 3 to 9 each threshold is the sum of the two before it: 20 + 30 = 50, and so on up
    // to 340 + 550 = 890. Index 10 adds 50 instead, giving 940.
    EXPECT_THAT(first, ElementsAre(0, 20, 30, 50, 80, 130, 210, 340, 550, 890, 940));
    // The level was still 0 when the table was built.
    EXPECT_EQ(hub->levels.targetExp[21], hub->levels.targetExp[20]);
    // The entries at 21 and 50 both repeat the one at 20, which shows the table flat at those
    // points when it is built at level 0.
    EXPECT_EQ(hub->levels.targetExp[50], hub->levels.targetExp[20]);
}

TEST_F(StartupTest, RestoresTheOpenedPlotsOfTheStartingLandWhicheverAreaWasTappedLast) {
    // A placeholder of another area was tapped before the scene was entered again.
    Until::flags(world).nameLodat = "Odat dat 1";
    api->data.isFirst = true;
    // Two of the three locked places below count as opened, so two plots should be restored and
    // one place should stay locked.
    api->data.slodatkhoa = 2;
    makeHub();
    eng::GameObject* plot = world.createObject("odatTrong");
    plot->addComponent<OdatControll>();
    plot->setActive(false);
    hub->land.odatTrong = plot;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* p = world.createObject("OdatKhoa" + std::to_string(i));
        eng::GameObject* sign = world.createObject("Sign", p);
        sign->setActive(false);
        // The places stand at x = -9, -10 and -11, so a restored plot's position tells which place
        // it came from.
        p->transform().setPosition({-9.0f - static_cast<float>(i), 0, 0});
        auto* locked = p->addComponent<MouseDownOdatkhoa>();
        locked->objSign = sign;
        hub->land.odatKhoa.emplace_back(locked);
    }
    frame();
    std::vector<int> ids;
    for (const auto& p : hub->land.listODatControlls) ids.push_back(p->idOdat);
    // The fixture has no default plots, so the list holds just the restored ones, yet their ids
    // begin at 6.
    EXPECT_THAT(ids, ElementsAre(6, 7));
    EXPECT_EQ(hub->land.listODatControlls[1]->transform().position().x, -10.0f);
    // The two opened places have left the list, so index 0 is now the third one, and its sign,
    // hidden at first, is shown.
    ASSERT_EQ(hub->land.odatKhoa.size(), 1u);
    EXPECT_TRUE(hub->land.odatKhoa[0]->signShown());
    // Restoring must not change the name of the area tapped last.
    EXPECT_EQ(Until::flags(world).nameLodat, "Odat dat 1");
}

TEST_F(StartupTest, CamViewGlidesAboveThePosition) {
    makeHub();
    frame();
    hub->hud._camView({3, 4, 0});
    run(0.55f);
    const eng::Vec3 at = eng::Camera::of(world).position;
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    // The camera stops 1.2 above the requested point, 4 + 1.2 = 5.2, while x is taken as given and
    // z ends at -40 and not at the 0 passed in.
    EXPECT_FLOAT_EQ(at.y, 5.2f);
    EXPECT_FLOAT_EQ(at.z, -40.0f);
}

}  // namespace
}  // namespace hub_test
